"""The dialogs of the graphical setup: saving, passwords, the clock, the bars, other drivers'."""

from people import Pointer
from test_passwords import assert_no_trace, encoded

from orvo.vm.nvram import OVERLAY_VENDOR
from orvo.vm.screen import difference

CLOCK, LANGUAGE_BUTTON = (80, 60), (260, 60)

# The on-screen keyboard, as it opens at the bottom of the screen.
KEY_PITCH, KEY_MARGIN, KEYBOARD_TOP = 36, 6, 600
TEXT_KEYS = ("`1234567890-=\b", "qwertyuiop[]\\\\", "asdfghjkl;'\r\r\r", "⇧⇧zxcvbnm,./  ")
DIGIT_KEYS = ("789\b", "456+", "123-", "00\r\r")
DIGIT_KEYBOARD = (360, KEYBOARD_TOP, 664, KEYBOARD_TOP + 4 * KEY_PITCH + 2 * KEY_MARGIN)
OUT_OF_THE_WAY = (1010, 760)


def shot(machine, name):
    machine.screen.capture().save(machine.folder / f"{name}.png", compress_level=1)


def tap(machine, text, rows):
    """Types on the on-screen keyboard."""
    left = (1024 - len(rows[0]) * KEY_PITCH - 8) // 2
    for key in text:
        row = next(number for number, keys in enumerate(rows) if key in keys)
        x, y = (KEY_MARGIN + KEY_PITCH * n + 16 for n in (rows[row].index(key), row))
        machine.pointer.click((left + x, KEYBOARD_TOP + y))


def point_or_type(machine, person, place, *keys):
    if isinstance(person, Pointer):
        machine.pointer.click(place)
        machine.pointer.move((1010, 760))
    else:
        machine.keyboard.press(*keys)


def press_button(person, title):
    if isinstance(person, Pointer):
        person.gui.click(title)
    else:
        person.gui.choose(title, key="tab")


def test_a_save_lists_the_changes_and_the_next_entry_shows_them_again(machine, person):
    gui = machine.gui
    lines = "After a Power Loss [Stay off]->[Turn on]", "PCI Latency Timer [1f]->[20]"
    gui.power_on_into_advanced_mode()
    person.open_tab("Advanced")
    person.press("Power Management")
    person.pick("After a Power Loss", "Stay off", "Turn on")
    machine.keyboard.press("esc")
    person.press("PCI Express Configuration")
    person.retype("PCI Latency Timer", "1F", "20")
    person.flip("Above 4G Decoding", "On")
    gui.wait_for("Resizable BAR")
    person.flip("Above 4G Decoding", "Off")
    gui.wait_for(absent=["Resizable BAR"])
    machine.keyboard.press("f10")
    gui.wait_for(*lines, absent=["Above 4G Decoding"])
    shot(machine, "save")
    person.confirm()

    machine.wait_for_reset()
    assert machine.settings["power.after_power_loss"] == 1
    assert machine.settings["pci.latency_timer"] == 0x20
    stamp, *logged, end = machine.nvram.get("BiosEventLog").decode("utf-16-le").split("\0")
    assert (*logged, end) == (*lines, "")

    gui.enter("BIOS Information")
    point_or_type(machine, person, gui.place_of("Last Modified"), "tab", "enter")
    gui.wait_for(stamp, *lines)
    shot(machine, "last_modified")
    machine.keyboard.press("esc", "f5")
    gui.wait_for("Load Optimized Defaults?")
    person.confirm()
    machine.keyboard.press("f10")
    gui.wait_for("PCI Latency Timer [20]->[1f]")
    machine.keyboard.press("esc", "f2")
    gui.wait_for("Load Previous Values?")
    person.confirm()
    machine.keyboard.press("f10")
    gui.wait_for("You have not made any changes")

    machine.keyboard.press("esc", "f5", "enter", "esc")
    gui.wait_for("Quit without saving?")
    person.confirm()
    machine.log.wait("^os: up")
    assert machine.settings["pci.latency_timer"] == 0x20


def open_security(machine, person):
    machine.keyboard.press("end")
    machine.gui.wait_for_focus("Security")
    person.press("Security")


def fill_passwords(machine, person, *passwords):
    labels = "Enter Current Password", "Create New Password", "Confirm New Password"
    for label, password in zip(labels[-len(passwords) :], passwords):
        row = machine.gui.place_of(label)[1]
        if not isinstance(person, Pointer):
            machine.keyboard.press(*password, "enter")
        elif password:
            machine.pointer.click((700, row))
            tap(
                machine, "".join(f"⇧{c.lower()}" if c.isupper() else c for c in password), TEXT_KEYS
            )
    shot(machine, f"password_{len(passwords)}")
    person.confirm()


def test_the_keyboard_comes_back_when_the_range_warning_closes(machine):
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    gui.click("Boot")
    gui.click("Boot Configuration")
    bare = machine.screen.capture()
    gui.click("10", row="POST Delay Time")
    machine.pointer.move(OUT_OF_THE_WAY)
    keyboard = machine.screen.wait_for_change(bare, DIGIT_KEYBOARD)
    tap(machine, "\b\b99999\r", DIGIT_KEYS)
    machine.pointer.move(OUT_OF_THE_WAY)
    gui.wait_for("Invalid Input Range")
    shot(machine, "range_warning")
    machine.keyboard.press("enter")
    gui.wait_for_row("POST Delay Time", "10")
    machine.screen.wait_until(
        lambda now: not difference(keyboard, now, DIGIT_KEYBOARD), "the keyboard again"
    )
    shot(machine, "keyboard_back")


def test_passwords_are_set_changed_and_cleared_and_leave_no_trace(machine, person):
    gui = machine.gui
    first, second, drive, dropped = "Quoll7x", "bilby/42", "dunnart9", "potoroo5"
    gui.power_on_into_advanced_mode()
    open_security(machine, person)
    person.press("Administrator Password")
    fill_passwords(machine, person, first, first)
    gui.wait_for_row("Administrator Password Status", "Installed")
    person.press("Administrator Password")
    fill_passwords(machine, person, first.lower(), second, second)

    person.press("User Password")
    gui.wait_for("Create New Password")
    machine.keyboard.press(*dropped, "esc")

    person.press("P0:ORVO Lockable Disk")
    person.press("Set Drive User Password")
    fill_passwords(machine, person, drive, drive)
    machine.log.wait("^drive: set user done")
    gui.wait_for_row("Drive User Password Status", "Installed")
    person.press("Set Drive User Password")
    fill_passwords(machine, person, drive, "", "")
    gui.wait_for("Clear Old Password. Continue?")
    person.confirm()
    machine.log.wait("^drive: disable user done")
    gui.wait_for_row("Drive User Password Status", "Not installed")
    assert_no_trace(machine, first, second, dropped)

    machine.keyboard.press("f10", "enter")
    machine.wait_for_reset()
    assert machine.settings["passwords.administrator"] == int.from_bytes(encoded(second), "little")
    machine.log.wait("^board: end of POST$")
    machine.keyboard.press("del")
    machine.screen.wait_for_text("Enter Password")
    machine.keyboard.press(*second, "enter")
    gui.wait_for("BIOS Information")
    open_security(machine, person)
    person.press("Administrator Password")
    fill_passwords(machine, person, second, "", "")
    gui.wait_for("Clear Old Password. Continue?")
    person.confirm()
    machine.keyboard.press("f10", "enter")
    machine.wait_for_reset()
    assert machine.settings["passwords.administrator"] == 0


def test_the_bars_set_the_clock_the_lighting_and_the_language(machine, person):
    gui = machine.gui
    machine.switches["hold"] = "cpu=410"
    gui.power_on_into_advanced_mode()
    gui.wait_for("Hardware Monitor", "41°C")
    machine.command("sensor cpu 630")
    gui.wait_for("63°C")

    point_or_type(machine, person, CLOCK, "tab", "tab", "enter")
    gui.wait_for("System Date & Time setting")
    for column, digits in enumerate(("2", "28", "2031")):
        if isinstance(person, Pointer):
            machine.pointer.click((260 + 92 * column, 400))
            tap(machine, digits, DIGIT_KEYS)
        else:
            machine.keyboard.press(*digits, "right")
    shot(machine, "date")
    point_or_type(machine, person, gui.place_of("Save"), "down", "enter")
    gui.wait_for_row("System Date", "02/28/2031")

    point_or_type(machine, person, gui.place_of("NIXA ON/OFF(F4)"), "f4")
    person.press("OFF")
    point_or_type(machine, person, LANGUAGE_BUTTON, "right", "enter")
    gui.wait_for_focus("English")
    shot(machine, "languages")
    machine.keyboard.press("down", "enter", "f10", "enter")
    machine.wait_for_reset()
    assert machine.settings["lighting.working"] == machine.settings["lighting.last_choice"] == 0
    machine.log.wait("^board: end of POST$")
    assert machine.variable("PlatformLang", OVERLAY_VENDOR).data == b"fr-FR\0"


def test_another_drivers_dialogs_are_graphical_only_while_the_setup_runs(machine, person):
    gui = machine.gui
    machine.add_driver("setup_peer_driver")
    gui.power_on_into_advanced_mode()
    machine.keyboard.press("f5", "enter")
    gui.wait_for("Keep the drive's settings?")
    press_button(person, "No")
    machine.log.wait("^peer: box EFI_SUCCESS 1")
    gui.wait_for("Select a File System")
    person.press("Friday")
    machine.log.wait("^peer: menu EFI_SUCCESS 2")
    gui.wait_for("Edit Box")
    machine.keyboard.press(*"Rack 7")
    press_button(person, "Ok")
    machine.log.wait("^peer: name EFI_SUCCESS Rack 7")
    gui.wait_for("Copying the settings", "Progress:")
    machine.log.wait("^peer: progress EFI_SUCCESS")

    gui.wait_for("BIOS Information")
    machine.keyboard.press("esc", "enter")
    machine.screen.wait_for_text("Keep the drive's settings?")
    machine.keyboard.press("enter")
    machine.log.wait("^peer: box EFI_SUCCESS 0")


def test_the_items_of_the_exit_tab(machine, person):
    gui = machine.gui

    def run(item, question):
        person.open_tab("Exit")
        person.press(item)
        gui.wait_for(question)
        person.confirm()
        gui.wait_for("Defaults", absent=["Cancel"])

    def expect_fast_boot(on):
        person.open_tab("Boot")
        row = ["USB During Fast Boot"]
        gui.wait_for("Boot Configuration", *(row if on else []), absent=[] if on else row)

    gui.power_on_into_advanced_mode()
    person.open_tab("Boot")
    person.flip("Fast Boot", "On")
    run("Save as User Defaults", "Save configuration?")
    run("Discard Changes", "Load Previous Values?")
    expect_fast_boot(False)
    run("Restore User Defaults", "Restore User Defaults?")
    expect_fast_boot(True)
    run("Save Changes", "Save configuration?")
    assert machine.settings["setup.fast_boot"] == 1
    run("Load Optimized Defaults", "Load Optimized Defaults?")
    expect_fast_boot(False)

    person.open_tab("Exit")
    person.press("Discard Changes & Reset")
    gui.wait_for("Reset without saving?")
    person.confirm()
    machine.wait_for_reset()
    assert machine.settings["setup.fast_boot"] == 1
