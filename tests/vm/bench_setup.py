"""From a key to the pixels in Advanced Mode, against drawing the whole of the same page anew."""

import statistics
import time

import pytest

TABS = 8
SCREEN_PIXELS = 1024 * 768
WATCH = r"^watch: (\d+) us, \d+ pixels, painting (\d+) us, sending (\d+) us"


@pytest.fixture
def machine(machine):
    machine.replace_setup_driver("measured_setup_driver")
    machine.gui.power_on_into_advanced_mode()
    return machine


def watches_of(machine, *keys, pause=0.0):
    """For each key, the microseconds until the next is asked for, of painting and of sending."""
    watches = []
    for key in keys:
        machine.keyboard.press(key)
        watches.append([int(number) for number in machine.log.wait(WATCH).groups()])
        time.sleep(pause)  # For what the key has set moving to come to rest.
    print(keys[0], watches)
    return watches


def times_of(machine, *keys, pause=0.0):
    return [watch[0] for watch in watches_of(machine, *keys, pause=pause)]


def time_of(machine, *keys, pause=0.0):
    return statistics.median(times_of(machine, *keys, pause=pause))


def report_parts(report_ratio, name, watches):
    """Where the time of a key goes: drawing and composing, sending, and the rest."""
    whole, painting, sending = (sum(part) for part in zip(*watches))
    report_ratio(f"{name}: drawing and composing / all", (painting - sending) / whole)
    report_ratio(f"{name}: sending to the screen / all", sending / whole)


def test_a_key_against_a_full_repaint(machine, report_ratio):
    first_visits = watches_of(machine, *["right"] * TABS, pause=0.5)
    switches = watches_of(machine, *["right"] * TABS, pause=0.5)
    times_of(machine, "right", pause=0.5)
    repaint = time_of(machine, *"R" * 9)
    focus_moves = watches_of(machine, *["down", "up"] * 9)
    focus = statistics.median(watch[0] for watch in focus_moves)
    report_ratio("setup: focus move / full repaint", focus / repaint, at_most=0.08)
    report_parts(report_ratio, "setup: focus move", focus_moves)
    switch = statistics.median(watch[0] for watch in switches)
    report_ratio("setup: tab switch / full repaint", switch / repaint, at_most=0.4)
    report_parts(report_ratio, "setup: tab switch", switches)
    first = statistics.median(watch[0] for watch in first_visits)
    report_ratio("setup: first visit of a tab / full repaint", first / repaint, at_most=0.6)
    report_parts(report_ratio, "setup: first visit of a tab", first_visits)

    machine.gui.click("Advanced")
    machine.gui.choose("Long Form")
    machine.gui.go_to("First")
    machine.log.skip()
    repaint = time_of(machine, *"R" * 9)
    toggle = time_of(machine, *["enter"] * 10)
    report_ratio("setup: toggle on 100 rows / full repaint", toggle / repaint, at_most=1)


def test_ten_keys_a_second_at_rest_and_after_200_tab_switches(machine, report_ratio):
    def memory():
        machine.keyboard.press("M")
        return [
            int(number) for number in machine.log.wait(r"^watch: free (\d+), HII (\d+)").groups()
        ]

    def race(key, count):
        start, first = time.monotonic(), len(machine.log.lines)
        for index in range(count):
            time.sleep(max(start + index / 10 - time.monotonic(), 0))
            machine.keyboard.press(key, wait=False)
        time.sleep(1)
        return count - len(machine.log.find_all(r"^watch: \d+ us", first))

    lost = race("right", 2 * TABS)
    free, strings = memory()
    lost += race("right", 200)
    free_after, strings_after = memory()
    lost += race("right", 1) + race("down", 30)
    report_ratio("setup: keys lost at ten a second", lost, at_most=0)
    report_ratio(
        "setup: free memory before / after 200 tab switches", free / free_after, at_most=1.001
    )
    report_ratio("setup: HII size after / before them", strings_after / strings, at_most=1)

    machine.gui.click("Exit")
    time.sleep(1)
    machine.keyboard.press("f11")
    time.sleep(5)
    machine.keyboard.press("I")
    sent = int(machine.log.wait(r"^watch: idle (\d+)")[1])
    report_ratio("setup: pixels sent in 5 s at rest / screen", sent / SCREEN_PIXELS, at_most=0.1)


def test_nothing_is_read_at_rest_beside_readings_that_are_renewed(machine, report_ratio):
    """Monitor's readings are renewed by calls into their driver as time passes."""
    watches_of(machine, *["right"] * 3, pause=0.5)
    machine.gui.wait_for("CPU Fan Speed")
    time.sleep(10)
    machine.keyboard.press("I")
    rest = r"^watch: idle \d+, largest \d+, late at rest (\d+) strings, (\d+) conditions"
    strings, conditions = (int(number) for number in machine.log.wait(rest).groups())
    report_ratio(
        "setup: strings read at rest on Monitor after its first second", strings, at_most=0
    )
    report_ratio(
        "setup: conditions evaluated at rest on Monitor after its first second",
        conditions,
        at_most=0,
    )
