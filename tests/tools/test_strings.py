"""The string compiler."""

import struct

import pytest

from orvo.gui import fonts
from orvo.hii.compile_strings import render_header
from orvo.hii.source import CompileError
from orvo.hii.string_table import StringTable
from orvo.paths import ROOT

ENGLISH = 'language_name @1 = "English"\n'
GERMAN = 'language_name = "Deutsch"\n'


def load(folder, english, german=None):
    (folder / "en-US.strings").write_text(ENGLISH + english, encoding="utf-8")
    if german is not None:
        (folder / "de-DE.strings").write_text(GERMAN + german, encoding="utf-8")
    return StringTable.load(folder)


def decode(package):
    """Returns a string package's language and its texts by id."""
    length, _, offset = struct.unpack_from("<III", package)
    assert length == 0x04 << 24 | len(package)
    language, texts, next_id = package[46 : offset - 1].decode(), {}, 1
    while package[offset]:
        if package[offset] == 0x21:
            next_id += struct.unpack_from("<H", package, offset + 1)[0]
            offset += 3
        else:
            text = package[offset + 1 : -1].decode("utf-16-le", "replace").split("\0")[0]
            texts[next_id] = text
            next_id, offset = next_id + 1, offset + 3 + 2 * len(text)
    return language, texts


def test_each_language_has_its_texts_under_the_same_ids(tmp_path):
    english = '[Section]\nfree = "a\\r\\n\\"#\\u00B0" # note\nfar_away @300 = "%04x is 100%"\n'
    table = load(tmp_path, english, 'far_away = "%04x ist"\nfree = "日本"\n')
    assert [decode(package) for package in table.packages()] == [
        ("en-US", {1: "English", 300: "%04x is 100%", 301: 'a\r\n"#°'}),
        ("de-DE", {1: "Deutsch", 300: "%04x ist", 301: "日本"}),
    ]
    assert "  kFarAway = 300,\n  kFree = 301,\n" in render_header(table)


@pytest.mark.parametrize(
    "english, german, message",
    [
        ('a = "x"\na = "y"', None, r"en-US.strings:3: .*already defined at .*:2"),
        ('a @7 = "x"\nb @7 = "y"', None, r":3: .*id 7 is a's"),
        ('a @65535 = "x"', None, "an id lies between"),
        ('a = "x', None, ":2: error: expected"),
        ('a = "\\q"', None, "unknown escape"),
        ('a = "😀"', None, "U\\+1F600"),
        ('a = "x"', "", "de-DE.strings: error: not translated: a"),
        ("", 'a = "x"', "a is not a string of en-US"),
        ('a = "%s %d"', 'a = "%d %s"', "de-DE.strings:2: .*must be: %s %d"),
        ('a = "x"', 'a = "%s"', "must be: none"),
    ],
)
def test_faults_are_refused_by_line(tmp_path, english, german, message):
    with pytest.raises(CompileError, match=message):
        load(tmp_path, english, german)


def test_an_escaped_character_is_kept_in_the_font_and_one_without_a_glyph_is_refused(tmp_path):
    files = load(tmp_path, 'a = "x"', 'a = "Ж\\n\\u8A2D"').files
    fonts.check_glyphs(files, [fonts.SOURCE])
    assert "設" in fonts.collect_characters(files)

    files = load(tmp_path, 'a = "x"', 'a = "\\u0E01"').files
    with pytest.raises(CompileError, match=r"de-DE.strings:2: .*no font has a glyph for U\+0E01"):
        fonts.check_glyphs(files, [fonts.SOURCE])


def test_the_drivers_translations_keep_what_the_code_counts_on():
    table = StringTable.load(ROOT / "resources" / "strings")

    def shape(texts):
        version = texts[table.ids["version_line"]]
        columns = [index for index, character in enumerate(version) if character == "%"]
        legends = (texts[table.ids[name]].split("\n") for name in ("key_legend", "general_help"))
        return columns, [[":" in line for line in lines] for lines in legends]

    for language, texts in table.texts.items():
        assert shape(texts) == shape(table.texts["en-US"]), language
