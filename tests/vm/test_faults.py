"""The power fails during a save; and someone presses keys and clicks at random.

ORVO_POWER_CUTS, ORVO_RANDOM_SECONDS and ORVO_RANDOM_SEED in the environment make longer runs;
ORVO_SESSION_MINUTES runs one long session, which is not run otherwise.
"""

import contextlib
import os
import random
import re
import time

import pytest

from orvo.vm.drive import MIB
from orvo.vm.nvram import Nvram
from orvo.vm.qemu import MachineError

POWER_CUTS = int(os.environ.get("ORVO_POWER_CUTS", 3))
RANDOM_SECONDS = int(os.environ.get("ORVO_RANDOM_SECONDS", 20))
RANDOM_SEED = int(os.environ.get("ORVO_RANDOM_SEED", 1))
SESSION_MINUTES = int(os.environ.get("ORVO_SESSION_MINUTES", 0))

DEEPEST_STACK = 96 * 1024
MOST_MEMORY = 48 * MIB  # All that a boot takes from its start on, the platform's share included.
SETUP_ENTERED = "^status: progress 03051007$"
MEMORY_WATCH = r"^memory watch: stack (\d+), free (\d+)"
MEMORY_CENSUS = (
    r"^memory census: (?:(\d+) blocks|image ([0-9a-fA-F-]+) pool (\d+) in \d+, pages (\d+))"
)
# A session that has been round its pages has built what it keeps; a minute on its caches are
# full, and later it may take no more.
SETTLING_SECONDS = 60
MOST_SESSION_GROWTH = 1 * MIB
CENSUS_AFTER_SETTLING = 2  # The watch counts who holds what every 30 s.

CHANGED_SETTINGS = "setup.fast_boot", "power.after_power_loss", "pci.above_4g", "chipset.iommu"


def values(variables):
    return {(variable.name, variable.vendor): variable.data for variable in variables}


def images_during_a_save(machine):
    """Each different content that the flash was caught with: what a power cut then would leave."""
    images = [machine.nvram.path.read_bytes()]
    machine.qmp("set-action", reboot="shutdown", shutdown="pause")

    def catch_one():
        machine.qmp("stop")
        has_reset = machine.qmp("query-status")["status"] == "shutdown"
        if (image := machine.nvram.path.read_bytes()) != images[-1]:
            images.append(image)
        with contextlib.suppress(MachineError):  # Refused once it has reset.
            machine.qmp("cont")
        return has_reset

    machine.keyboard.press("enter", wait=False)
    machine.wait_until(catch_one, "the end of the save", pause=0.0005)
    return images


def test_after_a_power_cut_in_a_save_each_variable_is_old_or_new_and_the_machine_starts(machine):
    gui = machine.gui
    for name in CHANGED_SETTINGS:
        machine.settings[name] ^= 1
    gui.power_on_into_advanced_mode()
    machine.keyboard.press("f5")
    gui.click("Ok")
    gui.wait_for(absent=["Ok"])
    machine.keyboard.press("f10")
    gui.wait_for("Save configuration and reset?")
    images = images_during_a_save(machine)
    machine.power_off()

    def stored(image):
        scratch = machine.folder / "cut.fd"
        scratch.write_bytes(image)
        return values(Nvram(scratch).variables())

    old, new = stored(images[0]), stored(images[-1])
    changed = [key for key in old | new if old.get(key) != new.get(key)]
    print(len(images), "images;", [name for name, _ in changed])
    assert len(changed) >= len(CHANGED_SETTINGS)
    for image in images:
        cut = stored(image)
        assert [key for key in old | new if cut.get(key) not in (old.get(key), new.get(key))] == []

    cuts = images[1:-1]
    assert cuts, "the save was never caught under way"
    count = min(POWER_CUTS, len(cuts))
    for index in range(count):
        machine.nvram.path.write_bytes(cuts[len(cuts) * (2 * index + 1) // (2 * count)])
        machine.power_on()
        in_vy_mode = machine.settings["setup.start_in_vy_mode"]
        gui.enter("Default(F5)" if in_vy_mode else "Last Modified")
        for key in changed:
            variable = machine.variable(*key)
            assert (variable and variable.data) in (old.get(key), new.get(key)), key
        machine.keyboard.press(*["f7"] * in_vy_mode, "esc")
        gui.click("Ok")
        machine.log.wait("^os: up")
        machine.power_off()
    print("started after", count, "cuts")


class RandomUser:
    """Goes on in a new boot whenever the setup was left."""

    KEYS = [
        *["down"] * 10,
        *["enter"] * 7,
        *["up", "right", "tab", "esc"] * 3,
        *"left home end pageup pagedown backspace space + - 1 7 a e".split(),
        *"f1 f2 f3 f4 f5 f6 f7 f7 f8 f9".split(),
    ]
    RARE_KEYS = "f10", "f12"
    LEAVING = "without saving?", "Save configuration and"
    REPEAT_SECONDS = 10

    def __init__(self, machine):
        self.machine = machine
        self.random = random.Random(RANDOM_SEED)
        self.events = 0
        self.boots = []  # The line of the log at which each entered the setup.

    def enter_setup(self):
        machine = self.machine
        machine.power_off()
        # Nobody knows a password that was typed at random.
        for variable in machine.nvram.variables():
            if variable.name in ("VOXKUBSetup", "PromptTimeout", "PlatformLang"):
                machine.nvram.delete(variable.name, variable.vendor)
        machine.settings["setup.fast_boot"] = 0
        machine.power_on().log.wait("^board: end of POST$")
        machine.keyboard.press("del")
        machine.log.wait(SETUP_ENTERED)
        self.boots.append(machine.log.cursor)

    def has_left(self):
        return self.machine.log.find_all("^os: up|^board: starting$", self.boots[-1])

    def press(self, key):
        """Fails when the setup hangs. A key is lost when a dialog drains the keyboard."""
        start, next_try = len(self.machine.log.lines), 0

        def is_taken():
            nonlocal next_try
            if self.machine.log.find_all("keyboard: key taken$", start) or self.has_left():
                return True
            if time.monotonic() > next_try:
                next_try = time.monotonic() + self.REPEAT_SECONDS
                self.machine.keyboard.press(key, wait=False)
            return False

        self.machine.wait_until(is_taken, f"the setup to read the key {key!r}")

    def place(self):
        return self.random.randrange(1024), self.random.randrange(768)

    def act(self):
        pointer, choice = self.machine.pointer, self.random.random()
        self.events += 1
        if choice < 0.15:
            self.mostly_stay()
            pointer.click(self.place(), times=self.random.choice([1, 1, 1, 2]))
        elif choice < 0.17:
            pointer.drag(self.place(), self.place(), steps=3)
        elif choice < 0.19:
            pointer.scroll(self.random.choice([-2, 3]))
        else:
            key = self.random.choice(self.RARE_KEYS if choice < 0.192 else self.KEYS)
            if key in ("enter", "space"):
                self.mostly_stay()
            self.press(key)

    def mostly_stay(self):
        """Declines to leave, so that a boot lasts long enough for a leak to show."""
        self.press("f11")  # Does nothing, and is read once the screen has been painted.
        screen = self.machine.gui.look()
        if self.random.random() < 0.98 and any(text in screen for text in self.LEAVING):
            self.press("esc")


def test_random_keys_and_clicks_neither_crash_nor_hang_it_nor_use_up_stack_or_memory(machine):
    machine.add_driver("memory_watch_driver")
    machine.add_usb_drive({"notes/a.txt": b"a"})
    user = RandomUser(machine)
    user.enter_setup()
    end = time.monotonic() + RANDOM_SECONDS
    while time.monotonic() < end:
        user.act()
        if user.has_left():
            user.enter_setup()
    user.press("f11")
    machine.log.skip()
    machine.log.wait(MEMORY_WATCH)

    watched = [(int(line[1]), int(line[2])) for line in machine.log.find_all(MEMORY_WATCH)]
    stack, free = zip(*watched)
    print(f"{user.events} events in {len(user.boots)} boots")
    print(f"deepest stack {max(stack)}, most memory taken {max(free) - min(free)}")
    assert max(stack) < DEEPEST_STACK
    assert max(free) - min(free) < MOST_MEMORY


class StayingUser(RandomUser):
    """Never asks to leave, and declines whenever the setup asks whether to."""

    KEYS = [key for key in RandomUser.KEYS if key != "f8"]  # Its menu boots.
    RARE_KEYS = ("f12",)
    TABS = 8
    FORMS_OPENED = 8  # More than the setup keeps the rows of, besides its tabs.
    PAGES = "f1 f2 f3 f4 f5 f6 f9 f12".split()

    def mostly_stay(self):
        self.press("f11")
        if any(text in self.machine.gui.look() for text in self.LEAVING):
            self.press("esc")

    def go_round(self):
        """Opens what a session keeps once it has been shown: both modes, every tab, the pages of
        the function keys, and more forms below the tabs than are kept. Returns the log's line."""
        gui = self.machine.gui
        if "BIOS Information" not in gui.look():
            self.press("f7")
        gui.wait_for("BIOS Information")
        for _ in range(self.TABS):
            self.press("right")
        for _ in range(self.TABS):
            for row in range(self.FORMS_OPENED // 2):
                self.press("home")
                for _ in range(row):
                    self.press("down")
                self.press("enter")
                self.press("esc")
                self.mostly_stay()
            self.press("right")
        for key in self.PAGES:
            self.press(key)
            self.press("esc")
            self.mostly_stay()
        self.press("f7")
        self.press("f7")
        return len(self.machine.log.lines)


def census(machine, start):
    """What each image held at each report of the memory watch from that line on, by its name."""
    names = {str(entry.guid).upper(): name for name, entry in machine.volume.entries.items()}
    reports = []
    for line in machine.log.lines[start:]:
        if not (match := re.match(MEMORY_CENSUS, line)):
            continue
        if match[1]:
            reports.append({})
        elif reports:
            name = names.get(match[2].upper(), match[2])
            reports[-1][name] = reports[-1].get(name, 0) + int(match[3]) + int(match[4])
    return reports


@pytest.mark.skipif(not SESSION_MINUTES, reason="a long run, made by ORVO_SESSION_MINUTES")
def test_a_long_session_of_random_keys_and_clicks_takes_no_more_memory_than_its_first_minute(
    machine,
):
    machine.has_os = False  # A boot option chosen in the setup returns to it.
    machine.add_driver("memory_watch_driver")
    machine.add_usb_drive({"notes/a.txt": b"a"})
    user = StayingUser(machine)
    user.enter_setup()
    gone_round = user.go_round()
    end = time.monotonic() + SESSION_MINUTES * 60
    while time.monotonic() < end:
        user.act()
        if user.has_left():
            print("the setup was left after", user.events, "events; measuring the next session")
            user.enter_setup()
            gone_round = user.go_round()
            end = time.monotonic() + SESSION_MINUTES * 60
    user.press("f11")
    machine.log.skip()
    machine.log.wait(MEMORY_WATCH)

    # A line a second. The most in a minute is what is free while no dialog or picture is open.
    free = [int(line[2]) for line in machine.log.find_all(MEMORY_WATCH, gone_round)]
    settled, last = max(free[SETTLING_SECONDS : 2 * SETTLING_SECONDS]), max(
        free[-SETTLING_SECONDS:]
    )
    print(
        f"{user.events} events in {len(free)} s; free after a minute {settled}, at the end {last}"
    )
    reports = census(machine, gone_round)
    first, final = reports[CENSUS_AFTER_SETTLING], reports[-1]
    grown = sorted(
        ((final.get(name, 0) - first.get(name, 0), name) for name in final), reverse=True
    )
    print("taken since then, by image:", ", ".join(f"{name} {size:+}" for size, name in grown[:4]))
    assert settled - last < MOST_SESSION_GROWTH
