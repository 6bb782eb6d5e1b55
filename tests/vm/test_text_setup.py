"""The text-mode setup application, over the board's forms and those of two other drivers."""

import struct
from uuid import UUID

import pytest
from test_passwords import ADMINISTRATOR, DRIVE_USER, assert_no_trace, enter

from orvo.uefi.boot import file_node, load_option, partition_node, unpack_numbers
from orvo.vm import firmware
from orvo.volume.manifest import Entry

BOOT_FLOW_ENTER_SETUP = "4"
TABS = "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"
LOAD_DEFAULTS = 5
VALUE_COLUMN = 40
KINDS = struct.Struct("<IBBhQ16s16sHBBBBB3s")
BBS_HARDDISK = 2
BUILT_IN_PROGRAM = UUID("752FEDD2-91A1-4437-86CF-888E996BE2E7")  # The vendor of TextBuiltIn.
WRONG_DRIVE_USER, NEW_DRIVE_USER = "wrong1drive", "quoll4drive"


def legacy_groups(order):
    """The entries of each group of a LegacyDevOrder value, by the type of its devices."""
    groups = {}
    while len(order) >= 6:
        kind, length = struct.unpack_from("<IH", order)
        groups[kind] = unpack_numbers(order[6 : 4 + length])
        order = order[4 + length :]
    return groups


class TextSetup:
    """Works the application as a person does, by what the screen shows."""

    def __init__(self, machine):
        self.machine = machine
        self.press = machine.keyboard.press

    def start(self):
        self.machine.power_on()
        return self.see(*TABS, "Select Screen", "F10: Save & Exit", "System Date", picture="main")

    def see(self, *texts, absent=(), picture=None):
        console = self.machine.screen.wait_for_text(*texts, absent=absent)
        if picture:
            self.machine.screen.wait_until_still(seconds=0.2)
            self.machine.screen.capture().save(self.machine.folder / f"{picture}.png")
        return console

    def see_row(self, prompt, value):
        def is_shown():
            rows = (line.split("│")[1] for line in self.machine.screen.text().lines if "│" in line)
            return any(row.split() == f"{prompt} {value}".split() for row in rows)

        self.machine.wait_until(is_shown, f"the row {prompt!r} with {value!r}")

    def enter(self, text):
        self.machine.keyboard.type(text)
        self.press("ret")

    def create_password(self, password):
        for title in "Create New Password", "Confirm New Password":
            self.see(title)
            self.machine.keyboard.type(password)
            self.see("*" * len(password), absent=[password], picture="password")
            self.press("ret")

    def ink(self, text):
        return self.see(text).find(text).foreground

    def go_to(self, prompt):
        """Moves down until the row has the focus, whose white is the title's."""
        for _ in range(60):
            console = self.machine.screen.text(self.machine.screen.wait_until_still(seconds=0.1))
            white = console.find("ORVO").foreground
            for row, line in enumerate(console.lines):
                if line[3:].startswith(f"{prompt}  ") and white in (
                    console.cell(column, row).foreground for column in (3, VALUE_COLUMN)
                ):
                    return
            self.press("down")
        raise AssertionError(f"{prompt!r} never took the focus")

    def open(self, *prompts):
        for prompt in prompts:
            self.go_to(prompt)
            self.press("ret")

    def open_tab(self, title):
        for _ in range(len(TABS)):
            self.machine.screen.wait_until_still(seconds=0.1)
            console = self.see(f" {title} ")
            if console.find(f" {title} ").background != console.find("ORVO").background:
                return
            self.press("right")
        raise AssertionError(f"there is no tab {title!r}")

    def leave(self, *texts):
        self.press("esc")
        self.see(*texts)

    def save_and_exit(self):
        self.press("f10")
        self.see("Save configuration and exit?", picture="save")
        self.press("ret")
        self.machine.log.wait("^text: ended after EFI_SUCCESS, released$")


@pytest.fixture
def setup(machine):
    machine.replace_setup_driver("text_setup_driver")
    machine.add_driver("sample_forms_driver")
    machine.switches["boot-flow"] = BOOT_FLOW_ENTER_SETUP
    machine.settings["prompt_timeout.seconds"] = 0
    return TextSetup(machine)


def test_tabs_links_history_scrolling_and_hot_keys(machine, setup):
    setup.start()

    def fills_the_console(image):
        lines = str(machine.screen.text(image)).splitlines()
        return len(lines) == 31 and len(lines[2]) == 100

    # The application may still be drawing the rows when the texts first show.
    full = machine.screen.wait_until(fills_the_console, "a full console")
    lines = str(machine.screen.text(full)).splitlines()
    time = next(line for line in lines if "System Time" in line)
    setup.see("The language of setup", absent=[time])

    setup.open_tab("Advanced")
    setup.open("Kinds", "Bounds", "Shortcut")
    setup.see("Group a", "▲", "▼", absent=["The end", "Monitor"], picture="long")
    setup.press("end")
    setup.see("The end", absent=["Group a"], picture="end")
    setup.leave("Shortcut", "High")
    setup.leave("Choices")
    setup.leave("Sample Driver", *TABS)

    setup.press("f1")
    machine.log.wait("^text: hot key F1$")
    setup.open_tab("Exit")
    setup.open("Load Optimized Defaults")
    machine.log.wait(f"^text: action {LOAD_DEFAULTS}$")

    setup.open_tab("Main")
    setup.press("f7")
    setup.see("System Time", absent=["System Date"])
    setup.leave("Quit without saving?")
    setup.press("ret")
    machine.log.wait("^text: ended after EFI_SUCCESS, released$")


def test_every_kind_of_question_is_edited_and_saved(machine, setup):
    machine.switches["legacy-bios"] = True
    setup.start()
    setup.open_tab("Advanced")
    setup.open("Kinds")
    setup.see("Choices", absent=["Behind the gate"])
    gray = setup.ink("Small")
    setup.open("Wide")
    setup.see("First", "A third", picture="list")
    setup.press("down", "ret", "down", "+")
    setup.see("Behind the gate", "Shows one row")
    assert setup.ink("Small") != gray

    setup.go_to("Small")
    setup.enter("11")
    setup.see("ERROR", "Invalid Input Range", picture="range")
    setup.press("ret", "+")
    setup.see_row("Small", "6")
    setup.open("Order")
    setup.press("-", "-", "ret", "down", "-", "down")
    setup.enter("12345")
    setup.open("Name")
    setup.enter("de")
    setup.open("Code")
    setup.create_password("open")
    setup.press("down", "+", "down", "tab", "4", "5", "ret")
    setup.see_row("Alarm", "[23:45:00]")
    setup.see("[Thursday 02/01/2024]", picture="kinds")

    setup.leave("Sample Driver")
    setup.open("Sample Driver")
    setup.go_to("Level")
    setup.enter("42")
    setup.see_row("Mirror", "42")
    setup.open("Tick")
    setup.see_row("Ticks", "1")

    # Each group's link shows the devices of that group alone.
    disks = legacy_groups(machine.variable("LegacyDevOrder").data)[BBS_HARDDISK]
    setup.leave("Sample Driver")
    setup.open_tab("Boot")
    setup.open("Floppy Drive BBS Priorities")
    setup.see_row("Device #1", "[Floppy Drive A]")
    setup.leave("Hard Drive BBS Priorities")
    setup.open("Hard Drive BBS Priorities")
    setup.see("Device #3", absent=["Floppy Drive A"])
    setup.go_to("Device #3")
    setup.press("+")
    setup.see_row("Device #2", "[Secondary Master HDD]")
    setup.save_and_exit()

    texts = (text.ljust(8, "\0").encode("utf-16-le") for text in ("abcde", "open"))
    wanted = (0x30000, 1, 6, -10, 12345, *texts, 2024, 2, 1, 23, 45, 0, bytes([2, 3, 1]))
    machine.power_off()
    assert KINDS.unpack_from(machine.nvram.get("TextKinds")) == wanted
    assert machine.nvram.get("SampleSaved")[1] == 42
    order = legacy_groups(machine.nvram.get("LegacyDevOrder"))
    assert order[BBS_HARDDISK] == [disks[0], disks[2], disks[1]]


def test_a_password_leaves_no_trace_and_the_special_rows_act(machine, setup):
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os")})
    returning = load_option("Returning OS", partition_node(disk) + file_node("os.efi"), "return")
    machine.nvram.set("Boot0009", returning)
    machine.volume.add(Entry("BuiltIn", BUILT_IN_PROGRAM, application=firmware.image("tiny_os")))
    setup.start()
    setup.open("Security", "Administrator Password")
    setup.create_password(ADMINISTRATOR)
    setup.see_row("Administrator Password Status", "Installed")
    setup.press("end", "ret")
    setup.see("Set Drive User Password", picture="drive")
    setup.press("ret")
    setup.create_password(DRIVE_USER)
    setup.see_row("Drive User Password Status", "Installed")
    assert_no_trace(machine, ADMINISTRATOR, DRIVE_USER)
    setup.press("esc", "esc")

    setup.open_tab("Advanced")
    setup.open("Kinds")
    setup.press("-")
    setup.see("[First]")
    setup.open("Back to Defaults")
    setup.see("[Second]")
    setup.leave("Driver Health")
    setup.open("Driver Health")
    setup.press("end", "ret", "ret")
    setup.see("The controller was repaired.", picture="health")
    setup.press("ret", "esc", "esc")

    setup.open_tab("Exit")
    setup.open("Launch EFI Shell from USB Drives")
    setup.see("Save configuration and reset?")
    setup.press("esc", "f2", "ret", "ret")
    setup.see("The program was not found", "Leave Setup", picture="no_shell")
    setup.press("ret")
    setup.open_tab("Boot")
    setup.open("Returning OS")
    machine.log.wait("^os: up, BootCurrent 0009, options 'return'$")
    setup.see("Boot Override", *TABS, picture="returned")

    setup.open_tab("Advanced")
    setup.open("Kinds", "Special", "Tell the Driver")
    machine.log.wait("^text: told of question 3$")
    setup.open("Start the Built-in Program")
    machine.log.wait("^os: up, BootCurrent none")


def test_a_drive_asks_for_its_current_password(machine, setup):
    machine.switches["drive-user-password"] = DRIVE_USER.upper()
    machine.power_on().screen.wait_for_text("Enter User password:")
    enter(machine, DRIVE_USER)
    setup.see(*TABS, "System Date")
    setup.open("Security")
    setup.press("end", "ret")
    setup.see_row("Drive User Password Status", "Installed")

    def ask_for_current(password):
        setup.press("ret")
        setup.see("Enter Current Password", picture="current")
        machine.keyboard.type(password)
        setup.see("*" * len(password), absent=[password])
        setup.press("ret")

    ask_for_current(WRONG_DRIVE_USER)
    setup.see("Invalid Password", picture="refused")
    machine.log.wait("^drive: unlock user aborted$")
    setup.press("ret")
    ask_for_current(DRIVE_USER)
    setup.create_password(NEW_DRIVE_USER)
    machine.log.wait("^drive: set user done$")
    # Until the boot, the driver keeps the password that last unlocked the drive, and no other.
    assert_no_trace(machine, WRONG_DRIVE_USER, NEW_DRIVE_USER)

    machine.reset()
    machine.screen.wait_for_text("Enter User password:")
    enter(machine, NEW_DRIVE_USER)
    machine.log.wait("^drive: unlock user done$")
