"""The lists, the combo box and the reorder list on real firmware, by keys and by the tablet."""

from orvo.vm import firmware

ACCENT = (0x1C, 0xEC, 0xFE)
LIST_X, LIST_TOP, ROW_HEIGHT, ROWS_IN_SIGHT = 24, 84, 34, 12
COMBO_X = 300


def row_middle(row):
    return LIST_TOP + row * ROW_HEIGHT + ROW_HEIGHT // 2


def wait_for_focus(machine, row):
    """Waits for the accent edge on that row of the window."""
    edge = (LIST_X + 1, row_middle(row))
    machine.screen.wait_until(lambda screen: screen.getpixel(edge) == ACCENT, f"focus on row {row}")


def check_list_and_combo(machine):
    machine.keyboard.press("enter", "down", "esc", "enter", "end", "up", "enter")
    assert machine.log.wait(r"^gallery: chose (\d+)$")[1] == "10"

    machine.keyboard.press("end")
    wait_for_focus(machine, ROWS_IN_SIGHT - 1)
    machine.screen.wait_until_still()
    # The last row's list opens upward, so its second option lies among the rows above.
    machine.pointer.click((COMBO_X, row_middle(ROWS_IN_SIGHT - 1)))
    machine.screen.wait_until_still()
    machine.pointer.click((COMBO_X, 185))
    machine.log.wait("^gallery: chose 1$")

    machine.keyboard.press("pgup")
    wait_for_focus(machine, 0)


def check_reorder_list(machine):
    machine.pointer.drag((560, 110), (560, 125))
    machine.log.wait("^gallery: order 1 2 3 4 5 6 7 8 9 10 11 12$")
    machine.pointer.drag((560, 110), (580, 195))
    machine.log.wait("^gallery: order 2 3 1 4 5 6 7 8 9 10 11 12$")


def test_containers_follow_keys_and_pointer(machine):
    machine.volume.remove(firmware.SETUP_DRIVER)  # Its poll of the POST keys would take ours.
    machine.add_program("widget_gallery")
    machine.power_on().log.wait("^gallery: page controls$")
    machine.keyboard.press("f2", "f2")
    machine.log.wait("^gallery: page containers$")
    wait_for_focus(machine, 0)
    check_list_and_combo(machine)
    check_reorder_list(machine)
