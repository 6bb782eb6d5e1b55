"""What a person sees and can press between power-on and the boot."""

import io
import struct
import time
import zlib

import pytest
from PIL import Image

from orvo.build import FIRMWARE
from orvo.uefi.boot import HIDDEN, file_node, load_option, partition_node
from orvo.vm import firmware
from orvo.vm.console_text import CELL_HEIGHT, CELL_WIDTH
from orvo.vm.nvram import OVERLAY_VENDOR
from orvo.vm.screen import difference

PROMPT = "Please press DEL or F2 to enter UEFI BIOS setting"
PROMPT_ABOVE_BOTTOM = 60
WAIT_FOREVER = 0xFFFF
LOGO_OFF, LOGO_SCALED = 0, 2
BOOT_FLOW_FORCED_SETUP = 1  # Keeps the machine in setup, on another driver's page.
BOOT_FLOW_BOOT_MENU = 6
# A message that is printed again at once comes thousands of times in this while.
RETRY_WATCH_SECONDS = 3

SCAN_F9, SCAN_F10 = 0x13, 0x14
ONE_KEY_WITH_CONTROL = 1 << 30 | 1 << 9


@pytest.fixture
def new_board(new_machine):
    machine = new_machine()
    machine.add_driver("post_watch_driver")
    return machine


@pytest.fixture
def machine(new_board):
    new_board.settings["prompt_timeout.seconds"] = WAIT_FOREVER
    return new_board


def picture(name):
    return Image.open(FIRMWARE.path / "generated/refboard/pictures" / f"{name}.bmp")


def shows(screen, image, left, top):
    return not difference(screen.crop((left, top, left + image.width, top + image.height)), image)


def bitmap_file(image):
    file = io.BytesIO()
    image.save(file, "BMP")
    return file.getvalue()


def prompt_text(machine, screen, expected=PROMPT):
    width, bottom = len(expected) * CELL_WIDTH, screen.height - PROMPT_ABOVE_BOTTOM
    left = (screen.width - width) // 2
    return str(machine.screen.text(screen.crop((left, bottom - CELL_HEIGHT, left + width, bottom))))


def wait_for_prompt(machine):
    """Returns the address of the ACPI root pointer."""
    return int(machine.log.wait(r"^post: prompt, ACPI at (\w+)$")[1], 16)


def request(machine):
    """Whether the prompt ended with setup requested, and with which boot flow."""
    setup, flow = machine.log.wait(r"^post: prompt over, setup (\d), flow (\d+)$").groups()
    return setup == "1", int(flow)


def read_memory(machine, address, size):
    dump = machine.folder / "memory.bin"
    machine.qmp("pmemsave", val=address, size=size, filename=str(dump))
    return dump.read_bytes()


def acpi_tables(machine, root, signature):
    def table(address):
        (length,) = struct.unpack("<4xI", read_memory(machine, address, 8))
        return read_memory(machine, address, length)

    (directory,) = struct.unpack("<24xQ", read_memory(machine, root, 32))
    tables = (table(address) for (address,) in struct.iter_unpack("<Q", table(directory)[36:]))
    return [table for table in tables if table.startswith(signature)]


def test_a_new_board_shows_its_logo_and_the_prompt_for_ten_seconds(new_board):
    machine = new_board
    machine.switches["boot-flow-image"] = bitmap_file(mark := Image.new("RGB", (9, 9), "red"))
    machine.switches |= {"boot-flow-image-x": 5, "boot-flow-image-y": 7}
    machine.switches |= {"badge": bitmap_file(mark), "badge-alignment": 2, "badge-x": 3}
    root = wait_for_prompt(machine.power_on())
    start, screen, logo = time.monotonic(), machine.screen.capture(), picture("post_logo")

    assert shows(screen, logo, (screen.width - logo.width) // 2, (screen.height - logo.height) // 2)
    assert prompt_text(machine, screen) == PROMPT
    assert shows(screen, mark, 5, 7) and shows(screen, mark, screen.width - 12, 0)
    assert acpi_tables(machine, root, b"BGRT") == []
    assert request(machine) == (False, 0)
    assert time.monotonic() - start > 8
    machine.log.wait("^os: up")


def test_tab_brings_the_text_screen_and_only_a_plain_setup_key_ends_the_wait(machine):
    wait_for_prompt(machine.power_on())
    machine.keyboard.press("shift+del", "tab")
    screen = machine.screen.wait_until(lambda now: shows(now, picture("small_logo"), 0, 5))
    assert screen.crop((0, 5 + picture("small_logo").height, *screen.size)).getbbox() is None
    assert not machine.log.find_all("^post: prompt over")

    for key in ("del", "f2", "."):
        machine.keyboard.press(key)
        assert request(machine) == (True, 0)
        machine.reset()
        wait_for_prompt(machine)


def serial_count(machine, text):
    return machine.serial.path.read_bytes().count(text.encode())


def wait_for_serial(machine, text, times=1):
    machine.wait_until(lambda: serial_count(machine, text) >= times, f"{text!r} on the serial line")


def stays_on_serial(machine, text, times):
    """Whether the message is still shown only so many times a while after it came."""
    wait_for_serial(machine, text, times)
    time.sleep(RETRY_WATCH_SECONDS)
    return serial_count(machine, text) == times


@pytest.mark.parametrize("language", ["de-DE", "ja-JP"])
def test_without_a_display_the_serial_console_says_in_english_what_cannot_start(machine, language):
    """A serial terminal shows little beyond ASCII."""
    machine.adapter = None
    machine.nvram.set("PlatformLang", f"{language}\0".encode(), OVERLAY_VENDOR)
    for key, message in (("del", "Setup cannot be started."), ("f8", "The boot menu cannot be")):
        machine.power_on().log.wait("^board: end of POST$")
        machine.keyboard.press(key)
        wait_for_serial(machine, message)
        machine.log.wait("^post: setup cannot start: EFI_NOT_FOUND$")
        machine.log.wait("^os: up")
    assert b"?" not in machine.serial.path.read_bytes().split(b"Setup cannot")[1][:200]


@pytest.mark.parametrize("nothing_to_boot", [True, False])
def test_without_a_display_a_setup_that_is_all_that_is_left_waits_for_a_key(
    machine, nothing_to_boot
):
    machine.adapter = None
    if nothing_to_boot:
        machine.has_os = False
        machine.settings["prompt_timeout.seconds"] = 0
        message = "No option could boot the system, and setup"
    else:
        machine.switches["boot-flow"] = BOOT_FLOW_FORCED_SETUP
        message = "Setup is needed to go on, and cannot be"
    machine.power_on().log.wait("^board: end of POST$")
    if not nothing_to_boot:
        machine.keyboard.press("del")
    assert stays_on_serial(machine, message, 1)
    machine.keyboard.press("space", wait=False)
    assert stays_on_serial(machine, message, 2)
    assert b"will boot now" not in machine.serial.path.read_bytes()


def test_without_the_logo_f8_is_answered_once(machine):
    machine.settings["passwords.logo_mode"] = LOGO_OFF
    wait_for_prompt(machine.power_on())
    machine.keyboard.press("f8", "f8", wait=False)
    assert request(machine) == (False, BOOT_FLOW_BOOT_MENU)
    assert machine.serial.path.read_bytes().count(b"Entering Boot Menu...") == 1


def test_a_hot_key_boots_its_option_unless_that_has_changed(machine):
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os")})
    option = load_option("Tool", partition_node(disk) + file_node("os.efi"), attributes=HIDDEN)
    machine.nvram.set("Boot0020", option)
    for name, scan_code, error in (("Key0020", SCAN_F9, 0), ("Key0021", SCAN_F10, 1)):
        fields = (ONE_KEY_WITH_CONTROL, zlib.crc32(option) ^ error, 0x20, scan_code, 0)
        machine.nvram.set(name, struct.pack("<IIHHH", *fields))
    wait_for_prompt(machine.power_on())

    machine.keyboard.press("ctrl+f10", "f9", "ctrl+f9")
    machine.log.wait("^os: up, BootCurrent 0020")


def test_a_scaled_logo_is_handed_to_the_operating_system(machine):
    machine.adapter = "VGA"
    machine.settings["passwords.logo_mode"] = LOGO_SCALED
    root = wait_for_prompt(machine.power_on())
    screen = machine.screen.capture()
    assert screen.size == (1024, 768)
    assert [found[1] for found in machine.log.find_all("^post: mode 1024 x (.*)")] == ["768", "600"]

    (table,) = acpi_tables(machine, root, b"BGRT")
    version, displayed, kind, address, left, top = struct.unpack("<36xHBBQII", table)
    assert (sum(table) % 256, version, displayed, kind) == (0, 1, 1, 0)
    (size,) = struct.unpack("<2xI", read_memory(machine, address, 6))
    logo = Image.open(io.BytesIO(read_memory(machine, address, size)))
    assert logo.width == 409 and logo.getbbox() and shows(screen, logo, left, top)

    machine.keyboard.press("tab")
    machine.screen.wait_until(lambda now: not shows(now, logo, left, top))
    machine.keyboard.press("x")
    (table,) = acpi_tables(machine, root, b"BGRT")
    assert (sum(table) % 256, table[38]) == (0, 0)


def test_the_boards_policy_can_ask_for_setup(machine):
    machine.switches["post-end-policy"] = "setup"
    assert request(machine.power_on()) == (True, 0)
    steps = [found[1] for found in machine.log.find_all("^post-end policy: (.*)")]
    assert steps == ["action", "check", "query"]
