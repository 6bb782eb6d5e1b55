"""The reference board's base, and the means by which every other test drives and judges it."""

import pytest

from orvo.vm import firmware
from orvo.vm.qemu import MachineError

SHIFT_STATE_VALID = 0x80000000
LEFT_SHIFT = 0x2
LEFT_CONTROL = 0x8
SCAN_DELETE = 0x08
SCAN_F10 = 0x14


@pytest.fixture
def board(machine):
    """The board without the setup driver."""
    machine.volume.remove(firmware.SETUP_DRIVER)
    return machine


def test_keys_arrive_with_their_modifiers_and_their_echo_is_read_off_the_screen(board):
    board.add_program("board_probe", "keys")
    board.power_on().screen.wait_for_text("┌─ Type:")

    text = 'Il1 O0 "a+b" {c}\\_'
    board.keyboard.type(text)
    cell = board.screen.wait_for_text(f"Type: {text}").find("Type")
    assert min(cell.foreground) > 200 and cell.background[2] > cell.background[0] == 0

    for key, expected in {
        "f10": (SCAN_F10, 0, 0),
        "shift+del": (SCAN_DELETE, 0, LEFT_SHIFT),
        "shift+tab": (0, ord("\t"), LEFT_SHIFT),
        "ctrl+s": (0, ord("s"), LEFT_CONTROL),
        "+": (0, ord("+"), 0),
    }.items():
        board.log.skip()
        board.keyboard.press(key)
        scan, character, shift = (int(n, 16) for n in board.log.wait(r"^key (.*)")[1].split())
        assert (scan, character, shift ^ SHIFT_STATE_VALID) == expected, key


def test_the_console_lock_holds_until_its_password(board):
    board.add_program("board_probe", "lock")
    board.power_on().log.wait("console: input locked")
    board.keyboard.type("a\nab\n", wait=False)
    board.log.wait("console: input unlocked")
    board.keyboard.press("z", wait=False)
    assert board.log.wait("^read (.)")[1] == "z"


def test_the_board_has_its_own_languages_and_keeps_the_chosen_one_over_a_reset(board):
    board.add_program("board_probe", "language")
    board.power_on()
    assert board.wait_for_program("board_probe") == ["language en-US"]
    assert b";ja-JP;" in board.variable("PlatformLangCodes").data

    board.reset()
    assert board.wait_for_program("board_probe") == ["language ja-JP"]
    with pytest.raises(MachineError, match="refused"):
        board.command("no such thing")


def test_drives_are_connected_and_a_reset_is_noticed(board):
    disk = board.add_disk({"EFI/Long name/a.txt": b"one"})
    board.add_usb_drive()
    board.add_program("board_probe", "file-systems")
    board.add_program("board_probe", "reset")
    board.power_on()

    paths = board.wait_for_program("board_probe")
    partition = str(disk.partition[0]).upper()
    assert any("Pci(0x11,0x0)/Sata(" in path and partition in path for path in paths)
    assert any("/USB(" in path for path in paths)
    board.wait_for_reset()
    assert board.wait_for_program("board_probe") == paths
    assert {name: disk.read(name) for name in disk.files()} == {"EFI/Long name/a.txt": b"one"}


@pytest.mark.parametrize(
    "fault, report", [("halt", "Halted: as asked"), ("crash", r"In board_probe: .*main\.cc")]
)
def test_a_wait_ends_when_the_firmware_has_died(board, fault, report):
    board.add_program("board_probe", fault)
    with pytest.raises(MachineError, match=report) as raised:
        board.power_on().wait_for_program("board_probe")
    assert "in time" not in str(raised.value)
