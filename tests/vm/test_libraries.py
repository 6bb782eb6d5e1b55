"""The runtime and the third-party libraries work inside the firmware."""

import pytest

from orvo.vm import firmware

CHECKS = "constructors memory heap maths inflate crc32 lzma md5 sha256 pbkdf2 rsa screen".split()

BLACK, YELLOW, GREY = (0, 0, 0), (255, 255, 0), (128, 128, 128)
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)

# The centre of each copy of the picture, and its quarters in reading order.
PICTURES = {
    (100, 380): [RED, GREEN, BLUE, GREY],
    (300, 380): [BLUE, GREEN, RED, GREY],
    (500, 380): [BLUE, RED, GREY, GREEN],
}


def near(colour):
    return pytest.approx(colour, abs=8)


def check_text(screen):
    for top in (10, 50):
        line = screen.crop((0, top, 640, top + 40)).convert("L")
        left, _, right, _ = line.getbbox()
        assert 40 <= left <= 44 and 440 <= right <= 520
        assert len(line.getcolors()) > 100, "the edges are not anti-aliased"


def check_glow(screen):
    across_edge = [screen.getpixel((x, 220)) for x in (10, 32, 40, 48, 100)]
    assert across_edge[0] == BLACK and across_edge[-1] == YELLOW
    assert across_edge == sorted(set(across_edge))


def check_gradient(screen):
    outwards = [screen.getpixel((x, 220)) for x in (300, 330, 359)]
    assert outwards == [near(RED), near((127, 0, 127)), near(BLUE)]


def check_pictures(screen):
    for (x, y), colours in PICTURES.items():
        quarters = [screen.getpixel((x + dx, y + dy)) for dy in (-30, 30) for dx in (-30, 30)]
        assert quarters == [near(colour) for colour in colours]
    assert screen.getpixel((440, 320)) == BLACK, "the corner lies outside the round clip"


def test_libraries_compute_and_draw_and_an_empty_pool_halts(machine):
    machine.volume.remove(firmware.SETUP_DRIVER)
    machine.add_program("library_check")
    machine.power_on().log.wait("^library_check: done$")
    results = dict(match.groups() for match in machine.log.find_all(r"library_check: (\w+): (.*)"))
    assert results == dict.fromkeys(CHECKS, "ok")

    screen = machine.screen.capture()
    check_text(screen)
    check_glow(screen)
    check_gradient(screen)
    check_pictures(screen)

    machine.keyboard.press("spc", wait=False)
    machine.log.wait("^Halted: out of memory$")
