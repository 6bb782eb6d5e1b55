"""The containers and lists of the gallery on real firmware, by keys and by the tablet."""

from collections import namedtuple

from orvo.vm import firmware
from orvo.vm.gui_text import GuiText

ACCENT = (0x1C, 0xEC, 0xFE)
Box = namedtuple("Box", "left top right bottom")
LIST_X, LIST_TOP, ROW_HEIGHT, ROWS_IN_SIGHT = 24, 84, 34, 12
LIST_ROWS, COMBO_X, TEXT_X = 60, 300, 200
PANEL = Box(712, 532, 1000, 660)
PANEL_CAPTION = "Sliding panel: touch its top right corner"
# The full height keeps the text at its size; the width leaves out all but the list.
LIST_STRIP = (0, 0, 430, 768)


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


def prompt_y(screen, number):
    """Where the row's prompt stands, or None when it is out of sight."""
    match = GuiText(screen.crop(LIST_STRIP)).find(f"Setting {number}")
    return match.center[1] if match and match.alone else None


def move_list(machine, rows, steps):
    """Drags the list by that many rows, upwards for a positive count, and returns every screen
    that it showed on the way and until it came to rest; the last is the resting one."""
    pointer, screens = machine.pointer, []
    x, y = TEXT_X, row_middle(ROWS_IN_SIGHT - 1 if rows > 0 else 0)
    pointer.move((x, y))
    pointer.down()
    for step in range(1, steps + 1):
        pointer.move((x, y - rows * ROW_HEIGHT * step // steps))
        screens.append(machine.screen.capture())
    pointer.up()

    def rests(screen):
        screens.append(screen)
        return all(s.tobytes() == screen.tobytes() for s in screens[-8:])

    machine.screen.wait_until(rests, "the list to come to rest")
    return screens


def check_end(machine, number, rest_y, rows):
    """Flings the list until that row rests in its place at the end, then drags it on; it never
    goes past that place."""
    # Past the end the last row would stand above its place, and past the start the first below.
    towards_end = 1 if rows > 0 else -1
    for _ in range(8):
        screens = move_list(machine, rows, steps=6)
        for screen in screens:
            y = prompt_y(screen, number)
            assert y is None or (y - rest_y) * towards_end >= -1, f"row {number} went past its end"
        if prompt_y(screens[-1], number) is not None:
            break

    # A busy machine may stop short for a while, and look as if the list had come to rest.
    def in_place(screen):
        y = prompt_y(screen, number)
        return y is not None and abs(y - rest_y) <= 1

    machine.screen.wait_until(in_place, f"row {number} to come to its place")
    for screen in move_list(machine, rows // 2, steps=12):
        y = prompt_y(screen, number)
        assert y is not None and abs(y - rest_y) <= 1, f"row {number} left its place"


def check_wheel_drag_and_fling(machine):
    machine.keyboard.press("home")
    wait_for_focus(machine, 0)
    screen = machine.screen.wait_until_still()
    top, bottom = prompt_y(screen, 1), prompt_y(screen, ROWS_IN_SIGHT)
    assert bottom - top == (ROWS_IN_SIGHT - 1) * ROW_HEIGHT

    # Each notch moves the focus by a row, and the list follows it.
    machine.pointer.move((COMBO_X, row_middle(4)))
    machine.pointer.scroll(20)
    wait_for_focus(machine, ROWS_IN_SIGHT - 1)
    machine.gui.wait_for_focus("Setting 21")
    machine.pointer.scroll(-15)
    wait_for_focus(machine, 0)
    machine.gui.wait_for_focus("Setting 6")

    check_end(machine, LIST_ROWS, bottom, rows=ROWS_IN_SIGHT - 2)
    check_end(machine, 1, top, rows=2 - ROWS_IN_SIGHT)
    # A drag leaves the focus where it was, and the next key brings it back into sight.
    machine.keyboard.press("end")
    wait_for_focus(machine, ROWS_IN_SIGHT - 1)
    machine.gui.wait_for_focus(f"Setting {LIST_ROWS}")


def check_sliding_panel(machine):
    machine.pointer.move((PANEL.right - 5, PANEL.top + 5))
    machine.gui.wait_for("Tool 1", "Tool 2")
    machine.gui.click("Tool 2")  # The pointer then leaves it downwards, which leaves it open.
    machine.log.wait(r"^gallery: activated \[\]$")
    machine.keyboard.press("up")
    machine.gui.wait_for_focus("Tool 1")
    machine.pointer.move((PANEL.right - 100, PANEL.bottom - 10))
    machine.pointer.move((PANEL.left - 100, PANEL.bottom - 10))
    machine.gui.wait_for(PANEL_CAPTION, absent=["Tool 1", "Tool 2"])


def check_reorder_list(machine):
    machine.pointer.drag((560, 110), (560, 125))
    machine.log.wait("^gallery: order 1 2 3 4 5 6 7 8 9 10 11 12$")
    machine.pointer.drag((560, 110), (580, 195))
    machine.log.wait("^gallery: order 2 3 1 4 5 6 7 8 9 10 11 12$")


def check_setup_page(machine):
    machine.gui.wait_for_focus("Fast Boot")
    machine.keyboard.press("right")
    machine.gui.wait_for_focus("Tuning")
    machine.keyboard.press("down")
    machine.log.wait("^gallery: focus in a page$")
    machine.gui.wait_for_focus("Fast Boot")
    # From the last row of the page, Left goes to the strip.
    machine.keyboard.press("end")
    machine.gui.wait_for_focus("Restore on AC Power Loss")
    machine.keyboard.press("left")
    machine.gui.wait_for_focus("Main")


def check_dialogs(machine):
    machine.gui.click("Ok")
    machine.log.wait(r"^gallery: activated \[\]$")
    machine.gui.wait_for_focus("Ok")
    for key, focused in [("tab", "Cancel"), ("tab", "Ok"), ("up", "Cancel"), ("right", "Ok")]:
        machine.keyboard.press(key)
        machine.gui.wait_for_focus(focused)

    machine.gui.click("USB Drive")
    machine.gui.wait_for_focus("USB Drive")
    # The row passes over its disabled button, round to its first.
    for key, focused in [("right", "Drive 1"), ("left", "USB Drive")]:
        machine.keyboard.press(key)
        machine.gui.wait_for_focus(focused)


def test_containers_follow_keys_and_pointer(machine):
    machine.volume.remove(firmware.SETUP_DRIVER)  # Its poll of the POST keys would take ours.
    machine.add_program("widget_gallery")
    machine.power_on().log.wait("^gallery: page controls$")
    machine.keyboard.press("f2", "f2")
    machine.log.wait("^gallery: page containers$")
    wait_for_focus(machine, 0)
    check_list_and_combo(machine)
    check_wheel_drag_and_fling(machine)
    check_reorder_list(machine)
    check_sliding_panel(machine)
    machine.keyboard.press("f2")
    machine.log.wait("^gallery: page pages$")
    check_setup_page(machine)
    check_dialogs(machine)
