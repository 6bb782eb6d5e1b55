"""The gallery of widgets on real firmware, worked by keys and by the tablet."""

from orvo.vm import firmware

ACCENT = (0x1C, 0xEC, 0xFE)
LIVE_COLUMN, FIRST_ROW, ROW_PITCH = 136, 88, 44
BUTTON, SWITCH, NUMBER, DATE = 0, 3, 5, 8
FAST_FAN = (24, 412, 64, 452)


def in_row(row, x=80):
    return LIVE_COLUMN + x, FIRST_ROW + row * ROW_PITCH + 14


def wait_for_focus(machine, row):
    edge = in_row(row, x=0)
    machine.screen.wait_until(lambda s: s.getpixel(edge) == ACCENT, f"the focus in row {row}")


def test_the_controls_follow_keys_and_pointer(machine):
    # Until POST ends, the setup driver polls the keyboard, and would take some of the keys.
    machine.volume.remove(firmware.SETUP_DRIVER)
    machine.add_program("widget_gallery")
    machine.power_on().log.wait("^gallery: page controls$")
    wait_for_focus(machine, BUTTON)
    machine.gui.wait_for("PWM", "Off")  # The words of a switch are the setup's strings.
    machine.keyboard.press("enter")
    machine.log.wait(r"^gallery: activated \[\]$")

    machine.pointer.click(in_row(SWITCH))
    machine.log.wait(r"^gallery: activated \[0\]$")
    machine.keyboard.press("enter")
    machine.log.wait(r"^gallery: activated \[1\]$")

    machine.keyboard.press("down", "down")
    wait_for_focus(machine, NUMBER)
    machine.keyboard.press("1", "3", "enter")
    machine.log.wait(r"^gallery: activated \[10\]$")

    machine.keyboard.press(*["down"] * (DATE - NUMBER), "enter", "up", "enter")
    machine.log.wait(r"^gallery: activated \[02/29/2024\]$")

    machine.keyboard.press("f2")
    machine.log.wait("^gallery: page displays$")
    fan = machine.screen.capture().crop(FAST_FAN).tobytes()
    machine.screen.wait_until(lambda s: s.crop(FAST_FAN).tobytes() != fan, "the fan to turn")
