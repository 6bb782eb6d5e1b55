"""Makes the HII font package of the glyphs that the platform's text console lacks."""

import argparse
import functools
import struct
import unicodedata
from pathlib import Path
from uuid import UUID

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

from orvo.gui.fonts import SOURCE
from orvo.hii import packages

PACKAGE_LIST_GUID = UUID("A83E5D17-60C2-4F9B-B4D1-2E97C05A8F36")

CELL_WIDTH = 8
CELL_HEIGHT = 19

_BASELINE = 15
# By width in cells: the face within the font file, and the largest size that is sharp in the cells.
_FACES = {1: {"index": 1, "size": 13}, 2: {"index": 0, "size": 15}}

_LAST_OF_LATIN_1 = "\xff"
_PLATFORM_SIGNS = "←↑→↓▲►▼◄"

_GLYPH_WIDE = 0x02


def _cells(character: str) -> int:
    return 2 if unicodedata.east_asian_width(character) in ("W", "F") else 1


@functools.cache
def _face(cells: int) -> ImageFont.FreeTypeFont:
    return ImageFont.truetype(SOURCE, layout_engine=ImageFont.Layout.BASIC, **_FACES[cells])


def draw_glyph(character: str) -> Image.Image:
    """Returns a character in black and white, one or two cells wide."""
    cells = _cells(character)
    image = Image.new("1", (cells * CELL_WIDTH, CELL_HEIGHT))
    ImageDraw.Draw(image).text((0, _BASELINE), character, 1, _face(cells), anchor="ls")
    return image


def _narrow_glyph(character: str) -> bytes:
    return struct.pack("<HB", ord(character), 0) + draw_glyph(character).tobytes()


def _wide_glyph(character: str) -> bytes:
    rows = draw_glyph(character).tobytes()
    return struct.pack("<HB", ord(character), _GLYPH_WIDE) + rows[::2] + rows[1::2] + bytes(3)


def _to_add(characters: str) -> list[str]:
    drawable = TTFont(SOURCE, fontNumber=0, lazy=True).getBestCmap()
    lacking = {c for c in characters if c > _LAST_OF_LATIN_1 and c not in _PLATFORM_SIGNS}
    return sorted(c for c in lacking if ord(c) in drawable)


def font_package(characters: str) -> bytes:
    """Returns a simple-font package for those of the characters that the platform cannot show."""
    added = _to_add(characters)
    narrow = [_narrow_glyph(c) for c in added if _cells(c) == 1]
    wide = [_wide_glyph(c) for c in added if _cells(c) == 2]
    counts = struct.pack("<HH", len(narrow), len(wide))
    return packages.package(packages.PACKAGE_SIMPLE_FONTS, b"".join([counts, *narrow, *wide]))


def main() -> None:
    """Runs the command."""
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("characters", type=Path, help="the file of the characters in use")
    parser.add_argument("package_list", type=Path)
    arguments = parser.parse_args()
    package = font_package(arguments.characters.read_text("utf-8"))
    arguments.package_list.write_bytes(packages.package_list(PACKAGE_LIST_GUID, [package]))


if __name__ == "__main__":
    main()
