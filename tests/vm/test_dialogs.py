"""The post-screen protocol's messages and dialogs, as another driver uses them."""

import pytest

from orvo.vm import firmware
from orvo.vm.screen import difference

BLACK = (0, 0, 0)
WAIT_FOREVER = 0xFFFF
SCAN_F10, SCAN_ESC = 0x14, 0x17


@pytest.fixture
def booted(machine):
    """Starts the peer as the boot option."""
    machine.settings["prompt_timeout.seconds"] = 0
    machine.add_disk({"EFI/BOOT/BOOTX64.EFI": firmware.image("dialog_peer")})
    return machine


def expect(machine, *answers):
    for answer in answers:
        machine.log.wait(f"^peer: {answer}$")


def see(machine, name, *texts, **options):
    """Waits for the texts, and leaves a picture of them in the machine's folder."""
    console = machine.screen.wait_for_text(*texts, **options)
    machine.screen.capture().save(machine.folder / f"{name}.png", compress_level=1)
    return console


def wait_for_highlight(machine, text):
    def is_highlighted():
        cell = machine.screen.text().find(text)
        return cell and cell.background == BLACK

    machine.wait_until(is_highlighted, f"the highlight on {text!r}")


def test_messages_and_boxes_during_post(machine):
    machine.settings["prompt_timeout.seconds"] = WAIT_FOREVER
    machine.add_program("dialog_peer")
    machine.power_on()
    expect(machine, "state 2", *(f"{name} EFI_SUCCESS" for name in "text bar step switch".split()))
    expect(machine, "attribute 14", "message EFI_SUCCESS", "cursor 47 15")

    for _ in range(2):
        see(machine, "ok", "A message of POST", "The same box twice", "Ok", absent=["Beneath"])
        machine.keyboard.press("right", "ret")
        expect(machine, "box EFI_SUCCESS 0")
    see(machine, "ok-cancel", "Go on?", "Ok", "Cancel", absent=["twice"])
    machine.keyboard.press("right")
    wait_for_highlight(machine, "Cancel")
    machine.keyboard.press("ret")
    expect(machine, "box EFI_SUCCESS 1")
    see(machine, "yes-no", "Keep the settings", "afresh?", "Yes", "No")
    machine.keyboard.press("right", "left", "ret")
    expect(machine, "box EFI_SUCCESS 0")
    see(machine, "no-buttons", "Only ESC ends this")
    machine.keyboard.press("ret", "esc")
    expect(machine, "box EFI_SUCCESS 1", "menu EFI_NOT_READY 1", "info EFI_SUCCESS")

    see(machine, "info", "Gone in a moment", absent=["Beneath"])
    see(machine, "after-info", "A message of POST", "Beneath", absent=["Gone", "│", "─"])


def test_popups_options_and_progress(booted):
    machine = booted.power_on()
    see(machine, "menu", "Choose", "Item 00", "Item 18", "▼", "Enter takes", absent=["Item 19"])
    machine.keyboard.press("down")
    wait_for_highlight(machine, "Item 04")
    machine.keyboard.press("up", "up", "up")
    wait_for_highlight(machine, "Item 29")
    see(machine, "menu-end", "Item 11", absent=["Item 10"])
    machine.keyboard.press("down")
    wait_for_highlight(machine, "Item 00")
    machine.keyboard.press(*["down"] * 17)
    see(machine, "menu-scrolled", "Item 01", "Item 19", absent=["Item 00", "Item 20"])
    machine.keyboard.press("ret")
    expect(machine, "menu EFI_SUCCESS 19")

    see(machine, "fields", "Sign in", "Name  [Old     ]", absent=["Item"])
    machine.keyboard.press("backspace", "7", "a", "ret", "x", "4", "2")
    see(machine, "fields-typed", "[Ola     ]", "Code  [**")
    machine.keyboard.press("ret")
    expect(machine, "fields EFI_SUCCESS Ola 42")

    see(machine, "buttons", "One of three", "Yes", "No", "Cancel")
    machine.keyboard.press("right", "right", "right", "ret")
    expect(machine, "buttons EFI_SUCCESS 2")

    before = see(machine, "keys", "One key only", "F10: go on") and machine.screen.capture()
    machine.keyboard.press("ret", "esc", "f9")
    assert not difference(before, machine.screen.capture())
    machine.keyboard.press("f10")
    expect(machine, f"keys EFI_SUCCESS {SCAN_F10}")

    see(machine, "progress", "Copying the files", "40%", "ESC: stop")
    machine.keyboard.press("spc")
    see(machine, "progress-full", "Done", "100%", absent=["Copying"])
    machine.keyboard.press("esc")
    expect(machine, f"progress EFI_SUCCESS {SCAN_ESC}")


def test_an_override_takes_every_dialog(booted):
    machine = booted
    machine.switches |= {"dialog-override": True, "dialog-answer": 7}
    machine.add_program("dialog_peer")
    machine.power_on()
    for line in (
        "override: progress bar of 10 steps",
        "override: progress bar step",
        'override: message box "Question" "Go on?',
        "peer: box EFI_SUCCESS 7",
        'override: information box "Notice"',
        "override: menu of 30 items",
        "peer: menu EFI_SUCCESS 7",
        "override: pop-up of 2 fields",
        "peer: buttons EFI_SUCCESS 7",
        "override: progress box, operation 2, 40 percent",
        "peer: progress EFI_SUCCESS",
    ):
        machine.log.wait(f"^{line}")
