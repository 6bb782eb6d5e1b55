"""How long the user waits for the check of a password."""

import time

ALLOWED_SECONDS = 0.5
BOOTS = 2


def seconds_for_a_check(machine):
    machine.power_on()
    for _ in range(2):
        machine.screen.wait_for_text("Enter Password", absent=["Invalid"])
        machine.keyboard.press("ret")
        machine.screen.wait_for_text("Invalid Password")
        machine.keyboard.press("ret", wait=False)
    machine.screen.wait_for_text(absent=["Invalid"])
    machine.keyboard.press("x")
    start = time.monotonic()
    machine.keyboard.press("ret", wait=False)
    machine.log.wait("^status: error 03051001")
    return time.monotonic() - start


def test_one_check(machine, report_ratio):
    machine.settings["passwords.user"] = 1
    machine.settings["post_password.enabled"] = 1
    seconds = min(seconds_for_a_check(machine) for _ in range(BOOTS))
    report_ratio("passwords: one check / half a second", seconds / ALLOWED_SECONDS, at_most=1)
