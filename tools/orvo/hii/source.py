"""What both compilers need of their text files: places, errors, quoted texts and outputs."""

import re
import sys
from dataclasses import dataclass
from pathlib import Path
from typing import Callable

QUOTED = r'"(?:[^"\\]|\\.)*"'

_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "e": "\x1b", '"': '"', "\\": "\\"}


@dataclass(frozen=True)
class Place:
    """A line of a source file."""

    path: Path
    line: int

    def __str__(self) -> str:
        return f"{self.path}:{self.line}"


class CompileError(Exception):
    """A fault in a source file, worded so that an editor can jump to it."""

    def __init__(self, place: Place | Path, message: str):
        super().__init__(f"{place}: error: {message}")


def unquote(quoted: str, place: Place) -> str:
    """Returns the text between the quotes with its escapes replaced."""

    def replace(match: re.Match) -> str:
        escape = match.group(1)
        if len(escape) > 1:
            return chr(int(escape[1:], 16))
        if escape not in _ESCAPES:
            raise CompileError(place, f"unknown escape \\{escape}")
        return _ESCAPES[escape]

    text = re.sub(r"\\(u[0-9A-Fa-f]{4}|.)", replace, quoted[1:-1])
    for code in map(ord, text):
        if code == 0 or code > 0xFFFF or 0xD800 <= code <= 0xDFFF:
            raise CompileError(place, f"U+{code:04X} cannot be part of a UCS-2 string")
    return text


def constant_name(name: str) -> str:
    """Returns the C++ constant for a snake_case name: fast_boot gives kFastBoot."""
    return "k" + "".join(word.capitalize() for word in name.split("_"))


def write_if_changed(path: Path, content: bytes | str) -> None:
    """Leaves an equal file untouched, so that what depends on it is not rebuilt."""
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def run_compiler(main: Callable[[], None]) -> None:
    """Runs a compiler's command, reporting a fault in its input without a traceback."""
    try:
        main()
    except (CompileError, OSError) as error:
        sys.exit(str(error))
