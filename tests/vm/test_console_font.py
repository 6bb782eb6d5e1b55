"""The text console in the languages whose letters the platform's font lacks."""

import numpy
import pytest

from orvo.hii.console_font import draw_glyph
from orvo.hii.string_table import read_entries
from orvo.paths import ROOT
from orvo.vm.nvram import OVERLAY_VENDOR


def ink(image):
    return numpy.asarray(image.convert("L")) == 255


def shows(image, text):
    """Whether each word stands in white, in the board's glyphs, somewhere on the screenshot."""
    rows = [row.tobytes() for row in ink(image)]
    for word in text.split():
        wanted = [row.tobytes() for row in numpy.hstack([ink(draw_glyph(c)) for c in word])]
        middle = len(wanted) // 2
        places = ((row.find(wanted[middle]), y) for y, row in enumerate(rows[middle:-middle]))
        if not any(
            x >= 0 and all(row.startswith(part, x) for row, part in zip(rows[y:], wanted))
            for x, y in places
        ):
            return False
    return True


def see(machine, text, picture):
    image = machine.screen.wait_until(lambda image: shows(image, text), f"the text {text!r}")
    image.save(machine.folder / f"{picture}.png")
    return image


@pytest.mark.parametrize("language", ["ja-JP", "ru-RU"])
def test_the_password_prompt_speaks_the_chosen_language(machine, language):
    texts = read_entries(ROOT / "resources/strings" / f"{language}.strings")
    prompt, refusal = texts["enter_password"].text, texts["invalid_password"].text
    machine.nvram.set("PlatformLang", f"{language}\0".encode(), OVERLAY_VENDOR)
    machine.settings["passwords.user"] = 1
    machine.settings["post_password.enabled"] = 1
    machine.power_on()

    see(machine, prompt, "prompt")
    machine.keyboard.press(*"abc")
    machine.screen.wait_for_text("***")
    machine.keyboard.press("ret")
    lines = machine.screen.text(see(machine, refusal, "refusal")).lines
    right_edges = [line.find(part) for part in "┐┘" for line in lines if part in line]
    assert len(right_edges) == 2 and right_edges[0] == right_edges[1]
