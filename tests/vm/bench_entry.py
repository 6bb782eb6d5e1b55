"""How soon the setup is on the screen, against the VM firmware's own setup on the same machine."""

import struct
import time

from PIL import Image

from orvo.uefi.variables import BOOT_TO_FW_UI
from orvo.vm import firmware

# The first boot of a machine is the slowest, and the emulator's pace swings by a third from one
# boot to the next: the fastest of several counts.
BOOTS = 5
PRESS_SECONDS = 0.1
# The setup driver logs each with the time-stamp counter.
STAGES = [
    "begun",
    "boot options read",
    "fonts opened",
    "screen opened",
    "forms parsed",
    "pages built",
    "first frame drawn",
]


def seconds_until(machine, key, came):
    """From power-on, with the key pressed again and again (if there is one), until `came` holds."""
    start = time.monotonic()
    machine.power_on()
    while True:
        seen = time.monotonic()
        if came():
            return seen - start
        if key:
            machine.keyboard.press(key, wait=False)
            time.sleep(PRESS_SECONDS)


def asked_for_by_the_system(machine, came):
    """As after `systemctl reboot --firmware-setup`: no key, and OsIndications set."""
    machine.power_off()
    machine.nvram.set("OsIndications", struct.pack("<Q", BOOT_TO_FW_UI))
    return seconds_until(machine, None, came)


def stamps_of(machine):
    found = machine.log.find_all(r"^setup entry: ([a-z ]+) (\d+)$", machine.log.cursor)
    return {match[1]: int(match[2]) for match in found}


def setup_seconds(machine):
    seconds = seconds_until(machine, "del", lambda: STAGES[-1] in stamps_of(machine))
    return seconds, stamps_of(machine)


def ticks_of(machine):
    found = machine.log.find_all(
        r"^(?:stopwatch|setup entry): ([a-z -]+) (\d+)$", machine.log.cursor
    )
    return {match[1]: int(match[2]) for match in found}


# The moments of a boot, in the processor's ticks since power-on, between which its time goes: the
# VM firmware's own start up to the setup driver's entry, which an OsIndications that asks for the
# setup makes seconds longer, before the VM firmware's own front page too; the rest of the board's
# POST, which shows the logo and the prompt, up to its call of the end of POST; the driver's wait at
# the prompt, which the request skips; and the driver's entry into the setup.
MOMENTS = ["entry", "post-end", "begun", STAGES[-1]]


def seconds_when_the_system_asks(machine):
    """The first frame on the screen, and the moments that lead to it."""
    seconds = asked_for_by_the_system(machine, lambda: "VY System Tuning" in machine.gui.look())
    return seconds, ticks_of(machine)


def report_where_the_time_goes(ticks, report_ratio):
    whole = ticks[MOMENTS[-1]]
    for before, moment in zip(["power-on"] + MOMENTS, MOMENTS):
        share = (ticks[moment] - ticks.get(before, 0)) / whole
        report_ratio(f"asked for by the system: {before} to {moment} / to first frame", share)


def test_power_on_to_the_first_frame(new_machine, report_ratio):
    ours, platform, asked = new_machine(), new_machine(), new_machine()
    platform.has_board = False
    # The console's font is learnt by a machine of its own, which no clock should count.
    platform.screen.text(Image.new("RGB", (1024, 768)))
    asked.add_driver("stopwatch_driver", before=firmware.SETUP_DRIVER)
    # In turns, so that a stretch in which the machine is slower falls on all three alike.
    front_pages, setups, requests = [], [], []
    for _ in range(BOOTS):
        front_pages.append(
            seconds_until(platform, "esc", lambda: "Device Manager" in platform.screen.text())
        )
        setups.append(setup_seconds(ours))
        requests.append(seconds_when_the_system_asks(asked))
    front_page = min(front_pages)
    setup, stamps = min(setups, key=lambda boot: boot[0])
    by_request, ticks = min(requests, key=lambda boot: boot[0])
    # Not the reference: the VM firmware's start is as much longer when it is asked for its page.
    its_own = asked_for_by_the_system(platform, lambda: "Device Manager" in platform.screen.text())
    print(f"front page {front_page:.2f} s, setup {setup:.2f} s, asked for by the system:")
    print(f"setup {by_request:.2f} s, the VM firmware's front page {its_own:.2f} s")
    report_ratio(
        "power-on to the setup's first frame, DEL pressed / to the VM firmware's front page",
        setup / front_page,
        at_most=1.2,
    )
    report_ratio(
        "power-on to the setup's first frame on the screen, asked for by the system"
        " / to the VM firmware's front page",
        by_request / front_page,
        at_most=1.2,
    )
    report_where_the_time_goes(ticks, report_ratio)
    whole = stamps[STAGES[-1]] - stamps[STAGES[0]]
    for before, stage in zip(STAGES, STAGES[1:]):
        share = (stamps[stage] - stamps[before]) / whole
        report_ratio(f"setup entry: {stage} / begun to first frame", share)
