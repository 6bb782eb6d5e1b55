"""Finds a text on a screenshot of the graphical setup, by drawing it as the setup would."""

import functools
import re
from dataclasses import dataclass

import numpy
from PIL import Image, ImageDraw, ImageFont

from orvo.paths import BUILD

# In design units, the likeliest first.
_REGULAR_SIZES = (15, 13, 14, 16, 12, 18, 22, 20, 24, 25, 28, 32, 10, 11, 40, 50)
_BOLD_SIZES = (13, 16, 15, 18, 12, 14, 22)
_DESIGN_HEIGHT = 768

_LEAST_CONTRAST = 80  # Disabled text has more, and text behind a dialog's scrim less.
_LEAST_LIKENESS = 0.9
_PROBES = 24
_FOCUS_TINT = 33  # How much greener than red the ground is behind what has the focus.


@dataclass(frozen=True)
class Match:
    """A text on the screen."""

    box: tuple  # Left, top, right and bottom of its ink.
    contrast: float
    alone: bool  # It is no part of a longer text.
    focused: bool

    @property
    def center(self):
        left, top, right, bottom = self.box
        return (left + right) // 2, (top + bottom) // 2


@functools.cache
def _font_folder():
    commands = (BUILD / "firmware" / "build.ninja").read_text()
    return re.search(r"(/\S+)/DroidSans\.ttf", commands)[1]


@functools.cache
def _font(name, size):
    path = f"{_font_folder()}/{name}.ttf"
    return ImageFont.truetype(path, size, layout_engine=ImageFont.Layout.BASIC)


@functools.cache
def _pattern(text, name, size):
    """The text's coverage from 0 to 1 with a blank pixel around it, and the probes into that."""
    font = _font(name, size)
    image = Image.new("L", (size * (len(text) + 2), 2 * size))
    draw, pen = ImageDraw.Draw(image), size
    for character in text:  # One by one, as the setup knows no kerning.
        draw.text((round(pen), size // 4), character, fill=255, font=font)
        pen += font.getlength(character)
    left, top, right, bottom = image.getbbox()
    coverage = numpy.asarray(image.crop((left - 1, top - 1, right + 1, bottom + 1))) / 255

    def some(places):
        return numpy.random.default_rng(0).choice(numpy.argwhere(places), _PROBES)

    return coverage, some(coverage >= 0.8 * coverage.max()), some(coverage[:, :-2] == 0)


class GuiText:
    """One screenshot. Only the characters of the main font can be sought: those of Latin-1."""

    def __init__(self, image):
        self.image = image
        self._pixels = numpy.asarray(image).astype(numpy.int16)
        light = self._pixels.max(axis=2)
        self._planes = [(plane, _strokes(plane)) for plane in (light, 255 - light)]

    def __contains__(self, text):
        return bool(self.find_all(text, first=True))

    def find(self, text):
        """The best Match, which is one that stands alone if there is any, or None."""
        return next(iter(self.find_all(text)), None)

    def find_all(self, text, first=False):
        matches = []
        fonts = [("DroidSans", size) for size in _REGULAR_SIZES]
        fonts += [("DroidSans-Bold", size) for size in _BOLD_SIZES]
        for plane, strokes in self._planes:
            for name, size in fonts:
                pixels = size * self.image.height // _DESIGN_HEIGHT
                matches += self._search(plane, strokes, _pattern(text, name, pixels), pixels)
                if first and matches:
                    return matches
            if matches:  # Dark text on a light ground is rare.
                break
        return sorted(matches, key=lambda match: (not match.alone, -round(match.contrast / 16)))

    def is_focused(self, text):
        """Whether it is in the row, list entry or button that has the focus."""
        matches = self.find_all(text)
        return any(match.focused and match.alone == matches[0].alone for match in matches)

    def focus_area(self):
        """The box around the tint of the focus, or None."""
        red, green = self._pixels[::2, ::2, 0], self._pixels[::2, ::2, 1]
        rows, columns = numpy.nonzero((green - red >= _FOCUS_TINT) & (green < 100))
        wide = numpy.flatnonzero(numpy.bincount(rows, minlength=1) >= 24)
        if not wide.size:
            return None
        columns = columns[rows == wide[0]]
        return tuple(2 * int(edge) for edge in (columns.min(), wide[0], columns.max(), wide[-1]))

    def in_row(self, prompt, value):
        """The Match of the value to the right of the prompt, or None."""
        rows = self.find_all(prompt)
        for match in self.find_all(value) if rows else []:
            for row in rows:
                if match.box[0] > row.box[2] and abs(match.center[1] - row.center[1]) <= 6:
                    return match
        return None

    def _search(self, plane, strokes, pattern, size):
        coverage, inked, blank = pattern
        height, width = coverage.shape
        tops, lefts = strokes[0] - inked[0][0], strokes[1] - inked[0][1]
        inside = (tops >= 0) & (tops <= plane.shape[0] - height)
        inside &= (lefts >= 0) & (lefts <= plane.shape[1] - width)
        places, flat = (tops * plane.shape[1] + lefts)[inside], plane.ravel()
        for (ink_y, ink_x), (blank_y, blank_x) in zip(inked, blank):
            ink = flat[places + (ink_y * plane.shape[1] + ink_x)]
            ground = flat[places + (blank_y * plane.shape[1] + blank_x)]
            places = places[ink - ground >= _LEAST_CONTRAST // 2]
        found = (self._judge(plane, coverage, *divmod(p, plane.shape[1]), size) for p in places)
        return [match for match in found if match]

    def _judge(self, plane, coverage, top, left, size):
        bottom, right = top + coverage.shape[0], left + coverage.shape[1]
        # The next letter may touch the first or the last, and so may a caret.
        seen, wanted = plane[top:bottom, left + 1 : right - 2], coverage[:, 1:-2]
        contrast = numpy.polyfit(wanted.ravel(), seen.ravel(), 1)[0]
        # Each letter must be there: in a long text a wrong one would hardly lower the likeness.
        ground = numpy.median(seen[wanted == 0])
        errors = numpy.abs((seen - ground) / max(contrast, 1) - wanted)
        likeness = numpy.corrcoef(wanted.ravel(), seen.ravel())[0, 1]
        if contrast < _LEAST_CONTRAST or likeness < _LEAST_LIKENESS or (errors > 0.6).sum() > 2:
            return None

        word_gap = size // 2
        before = plane[top:bottom, max(left - word_gap, 0) : left]
        after = plane[top:bottom, right : right + word_gap]
        alone = max(before.max(initial=0), after.max(initial=0)) < ground + contrast / 2
        red, green, _ = numpy.median(self._pixels[top:bottom, left:right][coverage == 0], axis=0)
        box = (int(left), int(top), int(right), int(bottom))
        return Match(box, contrast, bool(alone), bool(green - red >= _FOCUS_TINT))


def _strokes(plane):
    """The rows and the columns of the pixels that could be ink: much lighter than some nearby."""
    darkest = plane
    for axis in (0, 1):
        shifted = [numpy.roll(darkest, steps, axis) for steps in (-4, -2, 2, 4)]
        darkest = functools.reduce(numpy.minimum, shifted, darkest)
    return numpy.nonzero(plane - darkest >= _LEAST_CONTRAST * 3 // 4)
