"""The BIOS update from a drive, from a capsule, and in a recovery boot."""

import random
import time

from bios_update import SUCCESS, is_untouched, power_on_with_capsule

from orvo.update.image import ENCAPSULATIONS, FLASH_SIZE, UpdateImage
from orvo.vm import firmware
from orvo.vm.drive import MIB
from orvo.volume import extract

ACCENT = (0x1C, 0xEC, 0xFE)
BAR_ROW = (100, 650, 870, 651)

READ_QUESTION = "Do you want to read this file?"
UPDATE_QUESTION = "Do you really want to update BIOS?"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
NOT_PROPER = "Selected file is not a proper BIOS!"


def answer(machine, text, *keys):
    """With the box's first button, unless keys come before the Enter."""
    machine.gui.wait_for(text)
    machine.keyboard.press(*keys, "enter")


def open_usb_drive(machine):
    machine.gui.wait_for("ORVO DE Vavur 3 Utility v03.00", "MB]")
    machine.keyboard.press("enter")


def power_on_into_recovery(machine):
    machine.has_os = False
    machine.switches["boot-mode"] = "recovery"
    machine.power_on()
    open_usb_drive(machine)


def read_file(machine, name):
    machine.keyboard.press("home")
    machine.gui.choose(name)
    answer(machine, READ_QUESTION)


def watch_bar(machine):
    """Returns once the bar has been seen at three lengths."""
    lengths = set()

    def has_moved(screen):
        lengths.add(list(screen.crop(BAR_ROW).getdata()).count(ACCENT))
        return len(lengths - {0}) >= 3

    machine.screen.wait_until(has_moved, "a moving bar").save(machine.folder / "flashing.png")


def expect_success(machine, flash, image):
    machine.log.wait("^flash: written")
    written = time.monotonic()
    machine.gui.wait_for(SUCCESS)
    machine.gui.wait_for(absent=[SUCCESS])
    assert time.monotonic() - written > 3, "the box did not wait for its five seconds"
    machine.wait_for_reset()
    assert flash.read_bytes() == image.content


def test_a_file_in_a_folder_of_300_is_flashed_and_esc_does_nothing(machine):
    image = UpdateImage(version="4311", date="02/03/2019")
    flash = machine.add_flash()
    machine.has_os = False
    crowd = {f"BIOS/old{number:03}.cap": b"old" for number in range(299)}
    machine.add_usb_drive(crowd | {"BIOS/NEW.CAP": image.pack(), "notes.txt": b""})
    machine.gui.power_on_into_advanced_mode()
    machine.gui.click("Tools")
    machine.gui.choose("ORVO DE Vavur 3 Utility")
    answer(machine, "Please select the BIOS update method.", "enter")
    open_usb_drive(machine)

    machine.gui.wait_for("4026", "BIOS", absent=["notes.txt"])
    machine.keyboard.press("enter")
    machine.gui.wait_for("File Path: fs0:\\BIOS\\", "old000.cap")
    machine.keyboard.press("pgdn")
    machine.gui.wait_for("old012.cap", absent=["old000.cap"])
    machine.keyboard.press("end")
    machine.gui.wait_for("old298.cap").image.save(machine.folder / "folder.png")
    machine.gui.choose("NEW.CAP")
    answer(machine, "Important Notice!!!")
    answer(machine, READ_QUESTION)
    machine.gui.wait_for(UPDATE_QUESTION, f"Model: {image.model}", "Ver. 4311", "Date: 02/03/2019")
    assert is_untouched(flash)

    machine.keyboard.press("enter")
    machine.log.wait("^flash: writing")
    machine.keyboard.press("esc", "enter", wait=False)
    watch_bar(machine)
    expect_success(machine, flash, image)


def test_a_slow_drive_shows_that_it_is_reading_the_file(machine):
    image = UpdateImage()
    machine.add_flash()
    machine.has_os = False
    machine.add_usb_drive({"NEW.CAP": image.pack()})
    machine.gui.power_on_into_advanced_mode()
    machine.gui.click("Tools")
    machine.gui.choose("ORVO DE Vavur 3 Utility")
    answer(machine, "Please select the BIOS update method.", "enter")
    open_usb_drive(machine)
    machine.gui.wait_for("NEW.CAP")
    # The list was read at full speed; the file comes at 2 MiB a second.
    limits = dict.fromkeys(("bps", "bps_wr", "iops", "iops_rd", "iops_wr"), 0)
    machine.qmp("block_set_io_throttle", device="usb", bps_rd=2 * MIB, **limits)
    machine.gui.choose("NEW.CAP")
    answer(machine, "Important Notice!!!")
    answer(machine, READ_QUESTION)
    machine.gui.wait_for("Reading the file...", "Progress: 0%")
    reading = machine.gui.wait_for("Reading the file...", absent=["Progress: 0%"])
    reading.image.save(machine.folder / "reading.png")
    machine.gui.wait_for(UPDATE_QUESTION, f"Model: {image.model}")


def test_bad_files_are_refused_and_a_failed_flash_can_be_tried_again(machine):
    image = UpdateImage(encapsulations=("stored", "uefi"))
    good = image.pack()
    forged = bytearray(good)
    forged[-1] ^= 1
    refused = {
        "JUNK.CAP": (random.Random(1).randbytes(MIB), NOT_UEFI),
        "SHORT.CAP": (good[:-1], NOT_UEFI),
        "OTHER.CAP": (UpdateImage(model="KR7 B450 SERIES").pack(), NOT_PROPER),
        "FORGED.CAP": (forged, NOT_PROPER),
    }
    flash = machine.add_flash()
    files = {name: content for name, (content, _) in refused.items()}
    machine.add_usb_drive(files | {"GOOD.CAP": good}, size=128 * MIB)
    machine.switches["flash-fault"] = 100
    power_on_into_recovery(machine)

    for name, (_, message) in refused.items():
        read_file(machine, name)
        answer(machine, message)
    reasons = [line[1] for line in machine.log.find_all("^flash: refused: (.*)")]
    assert reasons == ["another board", "bad signature"]
    assert "updater: starting" not in machine.log.lines
    assert is_untouched(flash)

    read_file(machine, "GOOD.CAP")
    answer(machine, UPDATE_QUESTION)
    machine.gui.wait_for("BIOS update failed!", "The BIOS on the board is now incomplete")
    answer(machine, "A sector could not be written.")
    machine.log.wait("^updater: unloading")
    written = 100 * 4096
    assert flash.read_bytes() == image.content[:written].ljust(FLASH_SIZE, b"\xff")

    # The board's own driver is back, and still stands before a forgery's.
    read_file(machine, "FORGED.CAP")
    answer(machine, NOT_PROPER)
    assert machine.log.lines.count("updater: starting") == 1

    read_file(machine, "GOOD.CAP")
    answer(machine, UPDATE_QUESTION)
    expect_success(machine, flash, image)


def test_a_capsule_is_flashed_without_a_question(machine):
    image = UpdateImage(encapsulations=("guid-lzma", "lzma", "stored"))
    flash = machine.add_flash()
    power_on_with_capsule(machine, image.pack())

    machine.log.wait("^flash: writing")
    watch_bar(machine)
    expect_success(machine, flash, image)


def test_without_the_boards_flash_driver_no_image_runs(machine):
    """Nothing could vouch for the driver that an image carries, be it a forger's or not."""
    image = UpdateImage()
    forged = bytearray(image.pack())
    forged[-1] ^= 1
    flash = machine.add_flash()
    machine.add_usb_drive({"FORGED.CAP": bytes(forged), "GOOD.CAP": image.pack()})
    machine.switches["flash-driver"] = False
    power_on_with_capsule(machine, bytes(forged))
    answer(machine, "Update failed!")
    open_usb_drive(machine)

    for name in ("FORGED.CAP", "GOOD.CAP"):
        read_file(machine, name)
        answer(machine, NOT_UEFI)
    assert "updater: starting" not in machine.log.lines
    assert is_untouched(flash)


def test_another_makers_tool_finds_no_fault_in_the_volume_or_in_an_image(tmp_path):
    firmware.build_volume()
    files = {"volume": firmware.VOLUME.read_bytes()}
    for wrapping in [("stored",), tuple(ENCAPSULATIONS)]:
        files["+".join(wrapping)] = UpdateImage(encapsulations=wrapping).pack()
    for name, data in files.items():
        assert extract.report(tmp_path / name, data)[0] == set(), name
