"""How soon the setup is on the screen, against the VM firmware's own setup on the same machine."""

import time

from PIL import Image

BOOTS = 3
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
    """From power-on, with the key pressed again and again, until `came` holds."""
    start = time.monotonic()
    machine.power_on()
    while True:
        seen = time.monotonic()
        if came():
            return seen - start
        machine.keyboard.press(key, wait=False)
        time.sleep(PRESS_SECONDS)


def stamps_of(machine):
    found = machine.log.find_all(r"^setup entry: ([a-z ]+) (\d+)$", machine.log.cursor)
    return {match[1]: int(match[2]) for match in found}


def setup_seconds(machine):
    seconds = seconds_until(machine, "del", lambda: STAGES[-1] in stamps_of(machine))
    return seconds, stamps_of(machine)


def test_power_on_to_the_first_frame(new_machine, report_ratio):
    ours, platform = new_machine(), new_machine()
    platform.has_board = False
    # The console's font is learnt by a machine of its own, which no clock should count.
    platform.screen.text(Image.new("RGB", (1024, 768)))
    front_page = min(
        seconds_until(platform, "esc", lambda: "Device Manager" in platform.screen.text())
        for _ in range(BOOTS)
    )
    setup, stamps = min((setup_seconds(ours) for _ in range(BOOTS)), key=lambda boot: boot[0])
    print(f"front page {front_page:.2f} s, setup {setup:.2f} s")
    report_ratio(
        "power-on to the setup's first frame, DEL pressed / to the VM firmware's front page",
        setup / front_page,
        at_most=1.2,
    )
    whole = stamps[STAGES[-1]] - stamps[STAGES[0]]
    for before, stage in zip(STAGES, STAGES[1:]):
        share = (stamps[stage] - stamps[before]) / whole
        report_ratio(f"setup entry: {stage} / begun to first frame", share)
