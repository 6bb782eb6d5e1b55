"""From a key to the pixels in Advanced Mode, against drawing the whole of the same page anew."""

import statistics
import time

import pytest

TABS = 8
SCREEN_PIXELS = 1024 * 768


@pytest.fixture
def machine(machine):
    machine.replace_setup_driver("measured_setup_driver")
    machine.gui.power_on_into_advanced_mode()
    return machine


def times_of(machine, *keys, pause=0.0):
    times = []
    for key in keys:
        machine.keyboard.press(key)
        times.append(int(machine.log.wait(r"^watch: (\d+) us")[1]))
        time.sleep(pause)  # For what the key has set moving to come to rest.
    print(keys[0], times)
    return times


def time_of(machine, *keys, pause=0.0):
    return statistics.median(times_of(machine, *keys, pause=pause))


def test_a_key_against_a_full_repaint(machine, report_ratio):
    first_visits = times_of(machine, *["right"] * TABS, pause=0.5)
    switch = time_of(machine, *["right"] * TABS, pause=0.5)
    times_of(machine, "right", pause=0.5)
    repaint = time_of(machine, *"R" * 9)
    focus = time_of(machine, *["down", "up"] * 9)
    report_ratio("setup: focus move / full repaint", focus / repaint, at_most=0.08)
    report_ratio("setup: tab switch / full repaint", switch / repaint, at_most=0.4)
    first = statistics.median(first_visits)
    report_ratio("setup: first visit of a tab / full repaint", first / repaint, at_most=0.6)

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
