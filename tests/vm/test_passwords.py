"""The passwords of POST and of a locked drive."""

import hashlib
import mmap
import re
import struct
import time
import uuid
import zlib

import pytest

from orvo.paths import ROOT
from orvo.uefi.boot import file_node, load_option, partition_node
from orvo.vm import firmware

USER, ADMINISTRATOR = "Quokka7user", "Wombat9admin"
DRIVE_USER, DRIVE_MASTER = "numbat3drive", "dingo5master"

FIELD_BYTES = 40
MEMORY_BYTES = 512 << 20
RUNTIME_ACCESS = 4
WAIT_FOREVER = 0xFFFF
SCAN_F9 = 0x13
ONE_KEY_WITH_CONTROL = 1 << 30 | 1 << 9
# A message that is printed again at once comes thousands of times in this while.
RETRY_WATCH_SECONDS = 3
BOOT_FLOW_FORCED_SETUP = 1  # Keeps the machine in setup, on another driver's page.
SWITCH_ON_X = 528  # The word on a grey switch is too faint to be found.
SYSTEM_ACCESS_VENDOR = uuid.UUID("E770BB69-BCB4-4D04-9E97-23FF9456FEAC")
SETUP_ENGINE_VENDOR = uuid.UUID("C811FA38-42C8-4579-A9BB-60E94EDDFB34")
STORED_BOOT_ONLY = 3


def encoded(password):
    """As the driver is to store it, worked out here from its two settings."""
    settings = (ROOT / "resources/settings.h").read_text()
    salt = re.search(r'kPasswordSalt = "(.*)"', settings)[1].encode()
    rounds = int(re.search(r"kPasswordIterations = ([\d']+)", settings)[1].replace("'", ""))
    text = password.upper().encode("utf-16-le")
    return hashlib.pbkdf2_hmac("sha256", text, salt, rounds, FIELD_BYTES)


@pytest.fixture
def bootable(machine):
    machine.settings["prompt_timeout.seconds"] = 0
    machine.add_disk({"EFI/BOOT/BOOTX64.EFI": firmware.image("tiny_os")})
    return machine


@pytest.fixture
def guarded(bootable):
    for name, password in (("user", USER), ("administrator", ADMINISTRATOR)):
        bootable.settings[f"passwords.{name}"] = int.from_bytes(encoded(password), "little")
    bootable.settings["post_password.enabled"] = 1
    return bootable


@pytest.fixture
def locked(bootable):
    bootable.switches["drive-user-password"] = DRIVE_USER.upper()
    bootable.switches["drive-master-password"] = DRIVE_MASTER.upper()
    return bootable


def enter(machine, password):
    machine.keyboard.press(*password, "ret")


def dismiss(machine, message):
    machine.screen.wait_for_text(message)
    machine.screen.capture().save(machine.folder / f"{message}.png", compress_level=1)
    machine.keyboard.press("ret", wait=False)
    machine.screen.wait_for_text(absent=[message])


def assert_no_trace(machine, *passwords):
    dump = machine.folder / "memory"
    machine.qmp("pmemsave", val=0, size=MEMORY_BYTES, filename=str(dump))
    try:
        for path in (dump, machine.nvram.path, machine.log.path):
            with open(path, "rb") as file, mmap.mmap(file.fileno(), 0, prot=mmap.PROT_READ) as data:
                for text in {case(p) for p in passwords for case in (str, str.upper, str.lower)}:
                    for encoding in ("ascii", "utf-16-le"):
                        assert data.find(text.encode(encoding)) < 0, (path.name, text, encoding)
    finally:
        dump.unlink()


def test_the_user_password_boots_and_keeps_out_of_setup(guarded):
    machine = guarded
    machine.settings["prompt_timeout.seconds"] = WAIT_FOREVER
    machine.add_driver("post_watch_driver")
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    machine.keyboard.press(*"abcd", "backspace")
    machine.screen.wait_for_text("***", absent=["****"])
    machine.screen.capture().save(machine.folder / "prompt.png")
    machine.keyboard.press("esc", "esc", "esc")
    for wrong in ("", USER[:-1]):
        enter(machine, wrong)
        dismiss(machine, "Invalid Password")
    enter(machine, USER.lower())

    machine.log.wait("^post: prompt,")
    assert machine.variable("SystemAccess").data == b"\1"
    assert not machine.variable("VOXKUBSetup").attributes & RUNTIME_ACCESS
    machine.keyboard.press("del")
    machine.log.wait("^post: prompt over, setup 1")
    machine.log.wait("^os: up")
    assert not machine.log.find_all("^post: setup left")
    assert_no_trace(machine, USER[:-1])


def test_the_user_password_opens_a_setup_whose_rows_and_shortcuts_change_nothing(guarded):
    machine, gui = guarded, guarded.gui
    machine.settings["post_password.enabled"] = 0
    machine.settings["prompt_timeout.seconds"] = WAIT_FOREVER
    # As an operating system might leave it, to pass for the administrator.
    machine.nvram.set("SystemAccess", b"\0", SYSTEM_ACCESS_VENDOR)
    machine.power_on().log.wait("^board: end of POST$")
    machine.keyboard.press("del")
    machine.screen.wait_for_text("Enter Password")
    enter(machine, USER)
    gui.wait_for_row("Access Level", "User")
    machine.screen.capture().save(machine.folder / "user_level.png", compress_level=1)

    machine.keyboard.press("end")
    gui.click("Security")
    gui.click("Administrator Password")
    gui.click("Boot")
    machine.pointer.click((SWITCH_ON_X, gui.place_of("Fast Boot")[1]))
    machine.keyboard.press("f5", "f7", "f10")
    gui.wait_for("You have not made any changes to the BIOS settings.")


def test_a_setup_that_a_boot_flow_demands_asks_a_user_for_the_password_that_opens_it(guarded):
    machine, gui = guarded, guarded.gui
    machine.switches["boot-flow"] = BOOT_FLOW_FORCED_SETUP
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    enter(machine, USER)
    machine.keyboard.press("del")
    for password in (USER, ADMINISTRATOR):
        machine.screen.wait_for_text("the administrator's password opens.")
        machine.screen.capture().save(machine.folder / "notice.png", compress_level=1)
        machine.keyboard.press("ret")
        machine.screen.wait_for_text("Enter Password")
        enter(machine, password)
    gui.wait_for("Save & Exit(F10)")
    assert machine.variable("SystemAccess").data == b"\0"


def serial_count(machine, text):
    return machine.serial.path.read_bytes().count(text.encode())


@pytest.fixture
def guarded_without_os(machine):
    for name, password in (("user", USER), ("administrator", ADMINISTRATOR)):
        machine.settings[f"passwords.{name}"] = int.from_bytes(encoded(password), "little")
    machine.settings["post_password.enabled"] = 1
    machine.settings["prompt_timeout.seconds"] = 0
    machine.has_os = False
    return machine


def test_a_user_with_nothing_to_boot_is_told_so_once_for_each_key(guarded_without_os):
    machine = guarded_without_os
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    enter(machine, USER)
    for times in (1, 2):
        machine.wait_until(lambda: serial_count(machine, "No option to boot to.") >= times)
        time.sleep(RETRY_WATCH_SECONDS)
        assert serial_count(machine, "No option to boot to.") == times
        machine.keyboard.press("space", wait=False)
    machine.screen.capture().save(machine.folder / "no option.png")


def test_a_user_is_told_which_option_could_not_start_and_why(guarded_without_os):
    """A disk whose loader is gone, named by an option and by a hot key."""
    machine = guarded_without_os
    machine.settings["prompt_timeout.seconds"] = WAIT_FOREVER
    disk = machine.add_disk({"readme.txt": b"no loader here"})
    option = load_option("Dead disk", partition_node(disk) + file_node("gone.efi"))
    machine.nvram.set("Boot0020", option)
    machine.nvram.set("BootOrder", struct.pack("<H", 0x20))
    fields = (ONE_KEY_WITH_CONTROL, zlib.crc32(option), 0x20, SCAN_F9, 0)
    machine.nvram.set("Key0020", struct.pack("<IIHHH", *fields))
    machine.add_driver("post_watch_driver")
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    enter(machine, USER)
    machine.log.wait("^post: prompt,")
    machine.keyboard.press("ctrl+f9")
    machine.screen.wait_for_text("Dead disk cannot start: not found.")
    machine.screen.capture().save(machine.folder / "hot key.png")
    machine.keyboard.press("space", wait=False)

    def tries():
        return len(machine.log.find_all("^Booting Boot0020"))

    for round in (1, 2):
        machine.screen.wait_for_text("No option could boot the system.", "Dead disk cannot start")
        machine.screen.capture().save(machine.folder / f"round {round}.png")
        time.sleep(RETRY_WATCH_SECONDS)
        assert tries() == round + 1
        machine.keyboard.press("space", wait=False)
        machine.wait_until(lambda: tries() == round + 2, "the next round")


def test_the_administrator_password_without_console_control(guarded):
    machine = guarded
    machine.switches["console-control"] = False
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    enter(machine, ADMINISTRATOR)
    machine.log.wait("^os: up")
    assert machine.variable("SystemAccess").data == b"\0"
    assert_no_trace(machine, ADMINISTRATOR)


def test_three_wrong_passwords_lock_the_machine(guarded):
    machine = guarded
    machine.settings["post_password.enabled"] = 0
    machine.switches["policy-password"] = True
    machine.power_on()
    machine.screen.wait_for_text("Enter Password")
    for _ in range(2):
        enter(machine, "wrong")
        dismiss(machine, "Invalid Password")
    enter(machine, "wrong")
    machine.log.wait("^status: error 03051001")

    machine.keyboard.press("ret", *ADMINISTRATOR, "ret", wait=False)
    time.sleep(2)  # Nothing is to happen, so there is nothing to wait for.
    assert "Invalid Password" in machine.screen.text()
    assert not machine.log.find_all("^board: end of POST|^os: up")


def test_a_torn_password_record_keeps_its_passwords_and_says_why_it_asks(bootable):
    machine = bootable
    machine.settings["post_password.enabled"] = 1
    # As a write cut short leaves it: the logo byte is lost.
    torn = encoded(USER) + encoded(ADMINISTRATOR)
    machine.nvram.set("VOXKUBSetup", torn, SETUP_ENGINE_VENDOR, STORED_BOOT_ONLY)
    machine.power_on()
    dismiss(machine, "The stored passwords are damaged")
    machine.screen.wait_for_text("Enter Password")
    enter(machine, USER)
    machine.log.wait("^os: up")
    assert machine.variable("SystemAccess").data == b"\1"
    assert machine.variable("VOXKUBSetup").data == torn


def test_the_master_password_unlocks_the_drive_which_is_then_frozen(locked):
    machine = locked.power_on()
    machine.screen.wait_for_text("P0:ORVO Lockable Disk", "Enter User password:", "Press ESC To")
    enter(machine, DRIVE_MASTER)
    dismiss(machine, "Invalid Password")
    machine.keyboard.press("esc")
    machine.screen.wait_for_text("Enter Master password:", absent=["Press ESC To"])
    enter(machine, DRIVE_MASTER)
    for line in ("drive: unlock master done", "drive: freeze done", "os: up"):
        machine.log.wait(f"^{line}")
    assert machine.variable("IDESecDev").data[:2] == b"\1\0"
    assert_no_trace(machine, DRIVE_MASTER)

    machine.reset()
    machine.screen.wait_for_text("Enter User password:")
    enter(machine, DRIVE_USER)
    machine.log.wait("^os: up")


def test_the_boot_goes_on_when_the_drive_stays_locked(locked):
    machine = locked
    machine.add_usb_drive({"EFI/BOOT/BOOTX64.EFI": firmware.image("tiny_os")})
    machine.power_on()
    for prompt in ["Enter User password:"] * 3 + ["Enter Master password:"]:
        machine.screen.wait_for_text(prompt)
        enter(machine, "wrong")
        dismiss(machine, "Invalid Password")
    enter(machine, "wrong")
    dismiss(machine, "Invalid Password. HDD is Locked")
    for line in ("status: error 03051004", "drive: freeze aborted", "os: up"):
        machine.log.wait(f"^{line}")
    assert not machine.log.find_all("^drive: unlock .* done")
    assert len(machine.variable("BootOrder").data) == 2, "only the USB drive is to be found"
