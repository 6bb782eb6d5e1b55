"""From the board's devices and the stored boot options to a running operating system."""

import random
import shutil
from uuid import UUID

import pytest

from orvo.uefi.boot import (
    END_NODE,
    HIDDEN,
    any_usb_device_node,
    file_node,
    load_option,
    pack_numbers,
    partition_node,
    unpack_numbers,
    usb_serial_node,
)
from orvo.uefi.variables import BOOTSERVICE_ACCESS, NON_VOLATILE
from orvo.vm import firmware, linux

BOOT_MANAGER = UUID("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2")
FIRST_GROUP_ENTRIES = 6
QEMU_USB_DRIVE = (0x46F4, 0x0001)

LOAD_ERROR = "03051002"
BOOT_FAILED = "03051003"


@pytest.fixture
def machine(machine):
    machine.settings["prompt_timeout.seconds"] = 0
    return machine


def bootable():
    return {firmware.DEFAULT_LOADER: firmware.image("tiny_os")}


def add_os_disk(machine):
    """Returns the path of a program on a disk for which the board makes no option."""
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os")})
    return partition_node(disk) + file_node("os.efi")


def boot_order(machine):
    return unpack_numbers(machine.nvram.get("BootOrder"))


def wait_for_os(machine):
    """Returns BootCurrent and the load options."""
    return machine.log.wait(r"^os: up, BootCurrent (\w+), options '(.*)'").groups()


def test_linux_sees_boot_current_and_its_boot_next_is_honoured_once(machine):
    disk = machine.add_disk(linux.disk_files() | {"os.efi": firmware.image("tiny_os")})
    other = load_option("Other", partition_node(disk) + file_node("os.efi"), attributes=HIDDEN)
    machine.nvram.set("Boot001A", other)
    machine.power_on().log.wait("^linux: Linux is up, BootCurrent 0001$")
    machine.keyboard.type("bootvars next 001A\n", wait=False)
    machine.log.wait("^linux: BootNext 001A$")

    machine.reset()
    assert wait_for_os(machine)[0] == "001A"
    machine.reset()
    assert machine.log.wait(r"^Booting (\w+)")[1] == "Boot0001"


def test_linux_finds_each_variable_under_one_name(machine):
    machine.add_disk(linux.disk_files())
    machine.power_on().log.wait("^linux: Linux is up")
    machine.keyboard.type("bootvars names\n", wait=False)
    names = machine.log.wait("^linux: names (.*)$")[1].split()
    overlaid = {"OsIndicationsSupported", "BootOptionSupport", "PlatformLangCodes", "PlatformLang"}
    assert overlaid <= set(names)
    assert sorted({name for name in names if names.count(name) > 1}) == []


def test_an_option_that_linux_leaves_out_of_the_order_survives_the_next_boot(machine):
    machine.add_disk(linux.disk_files() | {"os.efi": firmware.image("tiny_os")})
    machine.power_on().log.wait("^linux: Linux is up")
    machine.keyboard.type(
        "until [ -e /dev/sda1 ]; do sleep 0.1; done; "
        "efibootmgr -q -c -d /dev/sda -p 1 -L Spare -l '\\os.efi' && "
        "efibootmgr -q -o 0001 && bootvars show\n",
        wait=False,
    )
    machine.log.wait("^linux: BootOrder 0001$")

    machine.reset()
    machine.log.wait("^linux: Linux is up, BootCurrent 0001$")
    machine.power_off()
    named = "Spare".encode("utf-16-le")
    spare = [variable.name for variable in machine.nvram.variables() if named in variable.data]
    assert len(spare) == 1
    assert boot_order(machine) == [1, int(spare[0].removeprefix("Boot"), 16)]


def test_the_order_is_repaired_and_each_failure_leads_to_the_next_option(machine):
    program = add_os_disk(machine)
    missing = program.replace("os.".encode("utf-16-le"), "no.".encode("utf-16-le"))
    machine.nvram.set("Boot0001", load_option("One", program, "root=/dev/one"))
    machine.nvram.set("Boot0002", load_option("Two", program, attributes=0))
    machine.nvram.set("Boot0003", load_option("Three", missing))
    machine.nvram.set("Boot0004", load_option("Four", program)[:-9])
    machine.nvram.set("Boot0005", load_option("Five", program, "fail"))
    machine.nvram.set("BootOrder", pack_numbers(3, 5, 1, 3, 9))
    machine.power_on()

    machine.log.wait("^Booting Boot0003")
    machine.log.wait(LOAD_ERROR)
    assert wait_for_os(machine) == ("0005", "fail")
    machine.log.wait(BOOT_FAILED)
    assert wait_for_os(machine) == ("0001", "root=/dev/one")
    assert boot_order(machine) == [3, 5, 1, 2]


def test_a_usb_drive_boots_by_its_serial_number_its_class_and_by_the_boards_option(machine):
    machine.has_os = False
    machine.add_usb_drive(bootable())
    machine.qemu_arguments += ["-global", "usb-storage.serial=A1234"]
    for number, serial in {4: "", 5: "A123", 6: "A1234"}.items():
        node = usb_serial_node(*QEMU_USB_DRIVE, serial)
        machine.nvram.set(f"Boot000{number}", load_option("Stick", node, "return"))
    machine.nvram.set("Boot0007", load_option("Any USB", any_usb_device_node(), "return"))
    machine.nvram.set("BootOrder", pack_numbers(4, 5, 6, 7))
    machine.power_on()

    assert wait_for_os(machine) == ("0006", "return")
    assert wait_for_os(machine) == ("0007", "return")
    machine.log.wait(r"^Booting Boot0001: UEFI: QEMU USB HARDDRIVE \(64MB\) $")
    assert wait_for_os(machine) == ("0001", "")


def test_the_board_keeps_its_options_and_respects_what_was_done_to_them(machine):
    for _ in range(3):
        machine.add_disk(bootable())
    machine.switches |= {"trace-writes": True, "legacy-bios": True}
    assert wait_for_os(machine.power_on())[0] == "0001"
    assert boot_order(machine) == [1, 2, 3, 4, 5, 6, 7]
    names = [variable.name for variable in machine.nvram.variables()]
    assert not {"Boot0000", "Key0000", "Key0001"} & set(names)

    # A disabled option stays so; a deleted one comes back, as its disk is still there.
    machine.power_off()
    machine.nvram.delete("Boot0001")
    machine.nvram.patch("Boot0002", 0, b"\0")
    machine.switches["legacy-bios"] = False
    assert wait_for_os(machine.power_on())[0] == "0003"
    assert boot_order(machine) == [3, 1, 2]

    start = len(machine.log.lines)
    machine.reset()
    assert wait_for_os(machine)[0] == "0003"
    assert machine.log.find_all("^flash write", start) == []


def test_a_spoilt_option_of_a_device_that_is_there_is_made_anew(machine):
    machine.add_disk(bootable())
    assert wait_for_os(machine.power_on())[0] == "0001"
    sound = machine.nvram.get("Boot0001")

    machine.power_off()
    machine.nvram.set("Boot0001", random.Random(1).randbytes(len(sound)))
    for _ in range(2):
        assert wait_for_os(machine.power_on())[0] == "0001"
        machine.power_off()
        assert machine.nvram.get("Boot0001") == sound
        assert boot_order(machine) == [1]
        assert unpack_numbers(machine.nvram.get("DefaultBootOrder")) == [1]


def test_legacy_groups_boot_with_the_priorities_of_their_stored_order(machine):
    machine.has_os = False
    machine.switches |= {"trace-writes": True, "legacy-bios": True}
    priorities = r"^legacy boot: type (\d+), priorities (.*)"
    assert machine.power_on().log.wait(priorities).groups() == ("2", "5 0 1 2 3 4")

    # The disks 3 and 2 with 1 disabled, behind the DVD drive; the floppy's option is inactive.
    machine.power_off()
    machine.nvram.patch("LegacyDevOrder", FIRST_GROUP_ENTRIES, pack_numbers(0xFF01, 3, 2))
    disks_option = machine.nvram.get("Boot0001")
    first_disk = disks_option[disks_option.index(END_NODE) + len(END_NODE) :]
    machine.nvram.set("DisabledDevs", first_disk, BOOT_MANAGER, NON_VOLATILE | BOOTSERVICE_ACCESS)
    machine.nvram.patch("Boot0004", 0, b"\0")
    machine.nvram.set("BootOrder", pack_numbers(2, 1, 3, 4))
    machine.power_on()
    assert machine.log.wait(priorities).groups() == ("3", "FFFE FFFC 2 1 0 3")
    assert machine.log.wait(priorities).groups() == ("2", "FFFE FFFC 1 0 FFFE 2")

    start = len(machine.log.lines)
    machine.reset()
    machine.log.wait(priorities)
    assert machine.log.find_all("^flash write", start) == []


def test_a_fast_boot_takes_the_boards_path_unless_boot_next_names_an_option(machine):
    machine.add_disk(bootable())
    machine.nvram.set("Boot0009", load_option("Nine", add_os_disk(machine)))
    machine.switches["fast-boot"] = True
    machine.power_on().log.wait("^board: fast path boot")
    assert wait_for_os(machine)[0] == "0001"
    assert boot_order(machine) == [1]

    machine.power_off()
    machine.nvram.set("BootNext", pack_numbers(9))
    machine.power_on().log.wait("^board: full boot")
    assert wait_for_os(machine)[0] == "0009"
    assert boot_order(machine) == [1, 9]


def test_options_are_named_by_their_drives_and_saved_changes_last(machine, new_machine):
    disks = [machine.add_disk(bootable()) for _ in range(3)]
    machine.switches["trace-writes"] = True
    machine.volume.remove(firmware.SETUP_DRIVER)
    machine.add_program("boot_editor")
    assert machine.power_on().wait_for_program("boot_editor") == [
        "option UEFI OS (SATA6G_1: QEMU HARDDISK)",
        "option UEFI OS (M.2_1: QEMU HARDDISK)",
        "option UEFI OS (SATA6G_3: QEMU HARDDISK)",
        "flash write: Boot0003",
        "flash write: Boot0001",
        "flash write: BootOrder",
        "saving again",
    ]

    machine.power_off()
    rebooted = new_machine()
    rebooted.nvram.path.write_bytes(machine.nvram.path.read_bytes())
    for disk in disks:
        shutil.copy(disk.path, rebooted.folder)
        rebooted.add_disk()
    assert wait_for_os(rebooted.power_on())[0] == "0002"
    assert boot_order(rebooted) == [2, 3, 1], "the deleted option's disk is still there"
