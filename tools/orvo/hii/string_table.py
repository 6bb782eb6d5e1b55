"""Named strings in several languages, read from a folder of LANGUAGE.strings files.

    # A comment.
    [A section, for the reader only]
    enabled @5 = "Enabled"
    save_question = "Save the changes\\nand reset?"

en-US.strings lists the strings and fixes an id with @ where something else depends on it; the
other strings are numbered after the highest fixed id. A translation has the same names, no ids,
and the same format directives in the same order.
"""

import re
from dataclasses import dataclass
from pathlib import Path

from orvo.hii import packages
from orvo.hii.source import QUOTED, CompileError, Place, unquote

BASE_LANGUAGE = "en-US"
MAX_STRING_ID = 0xFFFE

_ENTRY = re.compile(
    r"(?P<name>[a-z][a-z0-9]*(?:_[a-z0-9]+)*)\s*(?:@(?P<id>0x[0-9A-Fa-f]+|[1-9]\d*)\s*)?"
    rf"=\s*(?P<text>{QUOTED})\s*(?:#.*)?"
)
_IGNORED = re.compile(r"|#.*|\[.*\]")
_DIRECTIVE = re.compile(r"%(?:\*|\d*)l?[sSacdixXpgGr%]")


@dataclass
class Entry:
    """One line of a strings file."""

    text: str
    fixed_id: int | None
    place: Place


def read_entries(path: Path) -> dict[str, Entry]:
    """Returns the strings of one file by name, in the file's order."""
    entries: dict[str, Entry] = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        place = Place(path, number)
        if _IGNORED.fullmatch(line.strip()):
            continue
        match = _ENTRY.fullmatch(line.strip())
        if not match:
            raise CompileError(place, 'expected snake_case_name = "text" or name @id = "text"')
        name = match["name"]
        if name in entries:
            raise CompileError(place, f"{name} is already defined at {entries[name].place}")
        fixed_id = int(match["id"], 0) if match["id"] else None
        entries[name] = Entry(unquote(match["text"], place), fixed_id, place)
    return entries


def _directives(text: str) -> list[str]:
    return [directive for directive in _DIRECTIVE.findall(text) if directive != "%%"]


def _number(entries: dict[str, Entry]) -> dict[str, int]:
    names: dict[int, str] = {}
    for name, entry in entries.items():
        if entry.fixed_id is None:
            continue
        if not 1 <= entry.fixed_id <= MAX_STRING_ID:
            raise CompileError(entry.place, f"an id lies between 1 and {MAX_STRING_ID}")
        if entry.fixed_id in names:
            raise CompileError(entry.place, f"id {entry.fixed_id} is {names[entry.fixed_id]}'s")
        names[entry.fixed_id] = name
    next_id = max(names, default=0) + 1
    for name, entry in entries.items():
        if entry.fixed_id is None:
            if next_id > MAX_STRING_ID:
                raise CompileError(entry.place, f"no id is left for {name}")
            names[next_id] = name
            next_id += 1
    return {name: string_id for string_id, name in sorted(names.items())}


def _check_translation(path: Path, entries: dict[str, Entry], base: dict[str, Entry]) -> None:
    for name, entry in entries.items():
        if name not in base:
            raise CompileError(entry.place, f"{name} is not a string of {BASE_LANGUAGE}")
        if entry.fixed_id is not None:
            raise CompileError(entry.place, f"only {BASE_LANGUAGE} fixes ids")
        expected = _directives(base[name].text)
        if _directives(entry.text) != expected:
            wanted = " ".join(expected) or "none"
            raise CompileError(entry.place, f"the format directives of {name} must be: {wanted}")
    missing = [name for name in base if name not in entries]
    if missing:
        raise CompileError(path, f"not translated: {', '.join(missing)}")


class StringTable:
    """The strings of one package list: `ids` by name, and `texts` by language and id."""

    def __init__(self) -> None:
        self.ids: dict[str, int] = {}
        self.texts: dict[str, dict[int, str]] = {
            BASE_LANGUAGE: {packages.LANGUAGE_NAME_ID: "English"}
        }
        self.files: list[Path] = []
        self._literals: dict[str, int] = {}
        self._last_id = packages.LANGUAGE_NAME_ID

    @classmethod
    def load(cls, folder: Path) -> "StringTable":
        """Reads and checks every language of a folder."""
        base_path = folder / f"{BASE_LANGUAGE}.strings"
        base = read_entries(base_path)
        table = cls()
        table.ids = _number(base)
        if table.ids.get("language_name") != packages.LANGUAGE_NAME_ID:
            raise CompileError(base_path, "language_name @1 must hold the language's own name")
        table._last_id = max(table.ids.values())
        table.files = [base_path, *sorted(set(folder.glob("*.strings")) - {base_path})]
        for path in table.files:
            entries = base
            if path != base_path:
                entries = read_entries(path)
                _check_translation(path, entries, base)
            table.texts[path.stem] = {table.ids[name]: entries[name].text for name in base}
        return table

    def add_literal(self, text: str, shared: bool = True) -> int:
        """Returns the id of a text that reads the same in every language."""
        if shared and text in self._literals:
            return self._literals[text]
        self._last_id += 1
        for texts in self.texts.values():
            texts[self._last_id] = text
        if shared:
            self._literals[text] = self._last_id
        return self._last_id

    def packages(self) -> list[bytes]:
        """Returns a string package for each language, the base language first."""
        return [packages.string_package(language, texts) for language, texts in self.texts.items()]
