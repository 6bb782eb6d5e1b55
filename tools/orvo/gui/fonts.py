"""Makes the fallback font: a font for all nine languages, cut down to the characters in use.

A string with a character that neither it nor the main font can draw is refused.
"""

import argparse
from pathlib import Path

from fontTools.ttLib import TTFont

from orvo.hii.source import CompileError, run_compiler, write_if_changed
from orvo.hii.string_table import read_entries

SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# What the names of devices and files may hold, and the signs that pages draw with.
ALWAYS = [
    (0x0020, 0x017F),  # Latin
    (0x0391, 0x03C9),  # Greek
    (0x0400, 0x045F),  # Cyrillic
    (0x2007, 0x203A),  # the figure space, punctuation
    (0x20AC, 0x2122),  # the euro, degrees, trade marks
    (0x2190, 0x2199),  # arrows
    (0x25A0, 0x25CF),  # shapes
    (0x3000, 0x3002),  # ideographic punctuation
]
# The languages' own names, which the language question shows before any text is translated.
LANGUAGE_NAMES = "日本語한국어简体中文繁體"


def string_entries(texts):
    return [
        entry
        for path in texts
        if path.suffix == ".strings"
        for entry in read_entries(path).values()
    ]


def check_glyphs(texts, fonts):
    """Refuses the first string with a character that is in none of the fonts."""
    drawn = set().union(*(TTFont(font, fontNumber=0, lazy=True).getBestCmap() for font in fonts))
    for entry in string_entries(texts):
        for character in entry.text:
            if character >= " " and ord(character) not in drawn:
                raise CompileError(entry.place, f"no font has a glyph for U+{ord(character):04X}")


def collect_characters(texts):
    characters = {chr(code) for first, last in ALWAYS for code in range(first, last + 1)}
    characters.update(LANGUAGE_NAMES, *(path.read_text("utf-8") for path in texts))
    characters.update(*(entry.text for entry in string_entries(texts)))  # With their escapes read.
    return "".join(sorted(character for character in characters if character >= " "))


def write_subset(characters, output):
    # Importing the library takes longer than all that the other command does.
    from fontTools import subset

    options = subset.Options(font_number=0, layout_features=[], notdef_outline=True)
    options.drop_tables += ["FFTM", "GPOS", "GSUB", "GDEF", "vhea", "vmtx"]
    font = subset.load_font(SOURCE, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=characters)
    subsetter.subset(font)
    subset.save_font(font, output, options)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("command", choices=["characters", "subset"])
    parser.add_argument("characters", type=Path, help="the file of the characters to keep")
    parser.add_argument("files", type=Path, nargs="+", help="the texts, or the font to write")
    parser.add_argument("--main-font", type=Path, help="the font that the fallback stands behind")
    arguments = parser.parse_args()
    if arguments.command == "characters":
        check_glyphs(arguments.files, [arguments.main_font, SOURCE])
        write_if_changed(arguments.characters, collect_characters(arguments.files).encode())
    else:
        write_subset(arguments.characters.read_text("utf-8"), arguments.files[0])


if __name__ == "__main__":
    run_compiler(main)
