"""Reads the text console off a screenshot, by comparing each cell with the firmware's glyphs."""

from dataclasses import dataclass

import numpy

CELL_WIDTH = 8
CELL_HEIGHT = 19
UNKNOWN = "\N{REPLACEMENT CHARACTER}"

_STANDARD_ROW_COUNTS = (25, 31)


@dataclass(frozen=True)
class Cell:
    character: str
    foreground: tuple[int, int, int]
    background: tuple[int, int, int]
    place: tuple[int, int]  # Of its middle, in pixels.


class Font:
    """`glyphs` maps each character to its rows, a byte each with the leftmost pixel on top."""

    def __init__(self, glyphs):
        # A cell shows only which pixels differ from its first, so a glyph is filed by those.
        self._shapes = {}
        for character, rows in sorted(glyphs.items(), reverse=True):
            first_is_ink = bool(rows[0] & 0x80)
            shape = bytes(row ^ 0xFF for row in rows) if first_is_ink else bytes(rows)
            self._shapes[shape] = character, first_is_ink

    def recognise(self, shape):
        """The character, and whether the cell's first pixel has the foreground's colour."""
        return self._shapes.get(shape, (UNKNOWN, False))


class ConsoleText:
    """The cells of the whole screen. What is no glyph, such as part of a logo, reads as UNKNOWN.

    The console lies in the middle of the screen, so rows and columns here are not the console's.
    """

    def __init__(self, image, font):
        self._font = font
        self._pixels = numpy.asarray(image.convert("RGBX")).view("<u4")[:, :, 0]
        height, width = self._pixels.shape
        self._columns = width // CELL_WIDTH
        row_counts = (*_STANDARD_ROW_COUNTS, height // CELL_HEIGHT)
        tops = sorted({(height - rows * CELL_HEIGHT) // 2 % CELL_HEIGHT for rows in row_counts})
        readings = [(self._read(top), top) for top in tops]
        self.lines, self._top = max(readings, key=lambda reading: _count_letters(reading[0]))

    def __contains__(self, text):
        return any(text in line for line in self.lines)

    def __str__(self):
        lines = (line.replace(UNKNOWN, " ").rstrip() for line in self.lines)
        return "\n".join(lines).strip("\n")

    def find(self, text):
        """The Cell in which the text first starts, or None."""
        for row, line in enumerate(self.lines):
            if text in line:
                return self.cell(line.index(text), row)
        return None

    def cell(self, column, row):
        x, y = column * CELL_WIDTH, self._top + row * CELL_HEIGHT
        pixels = self._pixels[y : y + CELL_HEIGHT, x : x + CELL_WIDTH]
        differs = pixels != pixels[0, 0]
        character, first_is_ink = self._font.recognise(numpy.packbits(differs).tobytes())
        colours = [pixels.flat[differs.argmax()], pixels[0, 0]][:: -1 if first_is_ink else 1]
        foreground, background = (
            tuple(int(colour).to_bytes(4, "little")[:3]) for colour in colours
        )
        return Cell(character, foreground, background, (x + CELL_WIDTH // 2, y + CELL_HEIGHT // 2))

    def _read(self, top):
        rows = (len(self._pixels) - top) // CELL_HEIGHT
        area = self._pixels[top : top + rows * CELL_HEIGHT, : self._columns * CELL_WIDTH]
        cells = area.reshape(rows, CELL_HEIGHT, self._columns, CELL_WIDTH).swapaxes(1, 2)
        shapes = numpy.packbits(cells != cells[:, :, :1, :1], axis=3)
        return ["".join(self._font.recognise(s.tobytes())[0] for s in row) for row in shapes]


def _count_letters(lines):
    return sum(character.isalnum() for line in lines for character in line)
