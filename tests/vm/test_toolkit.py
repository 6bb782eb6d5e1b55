"""The GUI toolkit on real firmware: what it shows, and how it follows keys and the tablet."""

import re

import pytest

from orvo.vm import firmware

ACCENT, ALERT = (0x1C, 0xEC, 0xFE), (0xFF, 0x00, 0x37)
WHITE, LABEL = (0xFF, 0xFF, 0xFF), (0xB4, 0xBF, 0xCB)
FIRST_ROW, ROW_HEIGHT = 96, 34
MARKER_START, MARKER_END = (720, 620), (980, 620)


def row_middle(row):
    return FIRST_ROW + row * ROW_HEIGHT + ROW_HEIGHT // 2


def count(screen, box, colour):
    return sum(pixel == colour for pixel in screen.crop(box).getdata())


def wait_for_pixel(machine, place, colour):
    return machine.screen.wait_until(lambda s: s.getpixel(place) == colour, f"{colour} at {place}")


def wait_for_focus(machine, row):
    return wait_for_pixel(machine, (25, row_middle(row)), ACCENT)


def start(machine):
    machine.volume.remove(firmware.SETUP_DRIVER)  # It would take keys meant for the program.
    machine.add_program("toolkit_demo")
    machine.power_on().log.wait("^demo: session 1$")
    return wait_for_focus(machine, 0)


def check_keys(machine):
    machine.keyboard.press("down", "down", "up")
    assert wait_for_focus(machine, 1).getpixel((25, row_middle(0))) != ACCENT
    machine.keyboard.press("enter")
    machine.log.wait("^demo: row 1$")
    machine.log.wait("^demo: marker arrived$")
    assert wait_for_pixel(machine, MARKER_END, ALERT).getpixel(MARKER_START) != ALERT


def check_pointer(machine):
    machine.pointer.click((300, row_middle(5)))
    machine.log.wait("^demo: row 5$")
    wait_for_focus(machine, 5)
    wait_for_pixel(machine, (304, row_middle(5) + 10), ACCENT)  # The cursor over a control.
    machine.pointer.scroll(2)
    wait_for_focus(machine, 7)
    machine.pointer.click((300, row_middle(9)), times=2)
    machine.log.wait("^demo: double click$")

    machine.pointer.move((800, 200))
    screen = wait_for_pixel(machine, (801, 233), WHITE)  # The tooltip.
    assert screen.getpixel((804, 210)) == WHITE and count(screen, (800, 232, 900, 270), (0, 0, 0))
    machine.pointer.drag((800, 200), (500, 600))
    screen = wait_for_pixel(machine, (439, 620), ACCENT)  # The card's border.
    assert screen.getpixel((850, 200)) == LABEL, "the card has left something behind"


def test_shows_a_page_and_follows_keys_and_pointer(machine):
    screen = start(machine)
    assert screen.getpixel((5, 0)) == pytest.approx((0x0B, 0x0F, 0x14), abs=1)
    assert screen.getpixel((5, 767)) == pytest.approx((0x14, 0x1B, 0x23), abs=1)
    assert count(screen, (24, 24, 140, 72), WHITE) > 100 < count(screen, (150, 24, 300, 72), ALERT)
    assert count(screen, (700, 450, 796, 546), ACCENT) > 100
    shadow = [screen.getpixel((850, y))[0] for y in (282, 285, 290, 296)]
    assert shadow[0] <= shadow[-1] == LABEL[0] and screen.getpixel((850, 273))[0] < LABEL[0]

    check_keys(machine)
    check_pointer(machine)

    machine.keyboard.press("esc")
    machine.log.wait("^demo: session 2$")
    assert wait_for_focus(machine, 0).tobytes() == screen.tobytes()


def test_is_usable_without_pointer_fonts_and_pictures(machine):
    machine.has_tablet = False
    machine.switches["image-resources"] = False
    for name in ("RegularFont", "BoldFont", "FallbackFont"):
        machine.volume.remove(name)
    screen = start(machine)
    assert len(screen.crop((40, 130, 200, 164)).getcolors()) > 30, "no text"
    check_keys(machine)


def test_reads_files_of_every_kind_of_device(machine):
    machine.add_usb_drive({"pictures/a.txt": b"text"})
    font = r"\d{5} bytes, 00010000"
    expected = {
        "file://pictures\\a.txt": "4 bytes, 74657874",
        "file://missing": "nothing",
        "DroidSans.ttf": font,
        "droidsans.ttf": "nothing",
        "fv0:": r"\d{6,} bytes, \w+",
        "b0:1:4": r"4 bytes, \w+",
        "fs9:\\pictures\\a.txt": "nothing",
    }
    # Ours is one of the machine's first few volumes.
    in_volumes = {
        name: [f"fv{number}:{name}:19" for number in range(4)]
        for name in ("boldfont", "5c617e2eB1")
    }
    paths = [*expected, *sum(in_volumes.values(), [])]
    machine.add_program("toolkit_demo", " ".join(["read", *paths]))
    lines = machine.power_on().wait_for_program("toolkit_demo")
    found = dict(line.removeprefix("demo: ").split(": ") for line in lines if "demo: " in line)

    for path, pattern in expected.items():
        assert re.fullmatch(pattern, found[path]), path
    for name, candidates in in_volumes.items():
        assert sum(bool(re.fullmatch(font, found[path])) for path in candidates) == 1, name
