"""Screenshots and user profiles on real FAT volumes: saved, loaded, and under write faults."""

import io
import itertools
import re

from PIL import Image

from orvo.vm.drive import MIB
from orvo.vm.screen import difference

PICKER = "Please select the USB flash drive"
SHOT = "Screen Capture Successfully"
NOT_SHOT = "Screen Capture Failed"
SAVED = "BIOS settings saved successfully!"
NOT_SAVED = ("failed to save the profile", "NTFS format is not supported")
BELOW_THE_CLOCK = (0, 81, 837, 768)  # And left of the hardware monitor.


def dismiss(machine, *texts):
    """Waits for a box with one of the texts, presses its first button, and returns that text."""
    screen = machine.gui.wait_until(lambda screen: any(t in screen for t in texts), f"{texts}")
    told = next(text for text in texts if text in screen)
    machine.keyboard.press("enter")
    machine.gui.wait_for(absent=[told])
    return told


def shoot(machine):
    machine.keyboard.press("f12")
    dismiss(machine, PICKER)
    return dismiss(machine, SHOT, NOT_SHOT) == SHOT


def open_profiles(machine):
    machine.gui.click("Tools")
    machine.gui.click("ORVO User Profile")
    machine.gui.wait_for("File Path:")


def leave_profiles(machine):
    machine.keyboard.press("esc")
    dismiss(machine, "Do you want to exit ORVO User Profile?")
    machine.gui.wait_for_focus("ORVO User Profile")


def save_as(machine, name, key="f2"):
    machine.keyboard.press(key)
    machine.gui.wait_for("as a new file to the USB drive?")
    machine.keyboard.type(name)
    machine.keyboard.press("enter")
    return dismiss(machine, SAVED, *NOT_SAVED) == SAVED


def load(machine, name, verdict):
    machine.gui.click(name)
    dismiss(machine, "Do you want to load the BIOS settings?")
    dismiss(machine, verdict)


def set_tuner(machine, key, value):
    machine.gui.click("Tuning")
    machine.gui.wait_for_focus("Overclock Tuner")
    machine.keyboard.press(key)
    machine.gui.wait_for_row("Overclock Tuner", value)


def test_a_screenshot_equals_the_screen_and_a_drive_that_fails_is_reported(machine):
    stick = machine.add_usb_drive()
    small = machine.add_usb_drive(size=4 * MIB)
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    gui.click("Tuning")
    before = machine.screen.wait_until_still(BELOW_THE_CLOCK)
    machine.keyboard.press("f12")
    gui.click("[USB 6")
    dismiss(machine, SHOT)
    (name,) = stick.files()
    assert re.fullmatch(r"\d{12}\.BMP", name)
    picture = Image.open(io.BytesIO(stick.read(name))).convert("RGB")
    assert picture.size == before.size
    assert not difference(picture, before, BELOW_THE_CLOCK)

    machine.keyboard.press("f12")
    gui.click("[USB 1 MB]")
    dismiss(machine, "USB flash drive is out of resources.")
    assert small.files() == []

    machine.keyboard.press("f12")
    gui.wait_for(PICKER)
    for drive in ("usb", "usb2"):
        machine.qmp("device_del", id=drive)
    machine.keyboard.press("enter")
    dismiss(machine, NOT_SHOT)
    machine.keyboard.press("f12")
    dismiss(machine, "Please ensure that USB flash drive with available")
    gui.wait_for_focus("Overclock Tuner")


def test_the_update_page_and_its_question_go_on_after_a_screenshot(machine):
    stick = machine.add_usb_drive({"Images/JUNK.CAP": b"junk"})
    machine.has_os = False
    machine.settings["board_features.internet_update"] = 0
    machine.settings["setup.tpm_support"] = 0
    machine.gui.power_on_into_advanced_mode()
    machine.gui.click("Tools")
    machine.keyboard.press("enter")
    machine.gui.click("[6")
    assert shoot(machine)
    machine.gui.click("Images")
    machine.gui.click("JUNK.CAP")
    machine.gui.wait_for("Do you want to read this file?")
    assert shoot(machine)
    dismiss(machine, "Do you want to read this file?")
    dismiss(machine, "Selected file is not a UEFI BIOS!")
    assert any(name.endswith(".BMP") for name in stick.files())


def test_a_profile_brings_a_value_back_and_the_listing_shows_it(machine):
    stick = machine.add_usb_drive({"Junk.cmo": bytes(900)})
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    set_tuner(machine, "+", "Manual")
    open_profiles(machine)
    assert save_as(machine, "Fast")
    assert save_as(machine, "Fast", "ctrl+f2")
    leave_profiles(machine)
    stamp, *lines, end = stick.read("Fast_setting.txt").decode("utf-16-le").split("\r\n")
    assert re.fullmatch(r"\ufeff\[20\d\d/\d\d/\d\d \d\d:\d\d:\d\d\]", stamp) and end == ""
    assert lines[:2] == ["Overclock Tuner [Manual]", "Base Clock (MHz) [100]"]
    assert all(re.fullmatch(r"\S.* \[.*\]", line) for line in lines)

    set_tuner(machine, "-", "Auto")
    open_profiles(machine)
    load(machine, "Junk.cmo", "(File has been damaged)")
    leave_profiles(machine)
    gui.click("Tuning")
    gui.wait_for_row("Overclock Tuner", "Auto")

    open_profiles(machine)
    assert shoot(machine)
    load(machine, "Fast.CMO", "BIOS settings loaded successfully!")
    leave_profiles(machine)
    gui.click("Tuning")
    gui.wait_for_row("Overclock Tuner", "Manual")
    machine.keyboard.press("f10")
    gui.wait_for("Overclock Tuner [Auto]->[Manual]")
    machine.keyboard.press("enter")
    machine.wait_for_reset()
    assert machine.settings["tuning.overclock_tuner"] != 0


def fail_each_write(machine, save):
    """Saves until the fault driver lets one through. Yields its log line and the user's answer."""
    for attempt in itertools.count(1):
        saved = save(attempt)
        fault = machine.log.wait("^write fault: (.*)$")[1]
        print(fault, "saved" if saved else "not saved")
        yield fault, saved
        if fault == "none":
            assert saved and attempt > 3
            return


def test_whichever_write_fails_only_whole_files_are_left_and_the_user_is_told(machine):
    old = b"The old profile."
    stick = machine.add_usb_drive({f"p{number}.CMO": old for number in range(1, 10)})
    machine.add_driver("write_fault_driver")
    machine.gui.power_on_into_advanced_mode()

    for fault, saved in fail_each_write(machine, lambda _: shoot(machine)):
        pictures = [name for name in stick.files() if name.endswith(".BMP")]
        assert saved == (fault == "none") and len(pictures) == saved
    Image.open(io.BytesIO(stick.read(pictures[0]))).load()

    open_profiles(machine)
    for fault, saved in fail_each_write(machine, lambda _: save_as(machine, "new")):
        assert saved == (fault == "none") == ("new.CMO" in stick.files())

    replacements = fail_each_write(machine, lambda number: save_as(machine, f"p{number}"))
    for number, (fault, saved) in enumerate(replacements, 1):
        # The last change of a replacement only clears the old file away.
        assert saved == fault.endswith(("none", "Delete"))
        assert stick.read(f"p{number}.CMO") == (stick.read("new.CMO") if saved else old)
    assert not any(name.endswith("~new") for name in stick.files())

    machine.reset()
    machine.log.wait("^os: up")
