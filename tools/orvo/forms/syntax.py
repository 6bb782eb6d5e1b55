"""Reads a forms source into a tree of statements, with includes, constants and macros expanded."""

import re
from dataclasses import dataclass, field, replace
from pathlib import Path
from typing import Iterator, NoReturn
from uuid import UUID

from orvo.hii.source import QUOTED, CompileError, Place, unquote

_MAX_NESTING = 32

_TOKEN = re.compile(
    rf"""(?P<blank>[ \t]+|\#.*|\\\n)
      | (?P<guid>[0-9A-Fa-f]{{8}}(?:-[0-9A-Fa-f]{{4}}){{3}}-[0-9A-Fa-f]{{12}})
      | (?P<number>(?:0x[0-9A-Fa-f]+|0|[1-9]\d*)\b)
      | (?P<quoted>{QUOTED})
      | (?P<word>[A-Za-z_$][\w$]*(?:\[[\w$]+\]|\.[A-Za-z_$][\w$]*)*)
      | (?P<end>[\n;])
      | (?P<sign>\.\.|[=!<>]=|<<|>>|[-+*/%&|~<>=?:,@(){{}}])""",
    re.VERBOSE,
)


@dataclass(frozen=True)
class Token:
    """A guid, number, quoted text, word or sign, or the end of a statement."""

    kind: str
    text: str
    place: Place


@dataclass
class Statement:
    """The tokens of one line, and the statements between its braces when it has any."""

    tokens: list[Token]
    body: "list[Statement] | None" = None

    @property
    def keyword(self) -> str:
        """The first word."""
        return self.tokens[0].text

    @property
    def place(self) -> Place:
        """Where the statement starts."""
        return self.tokens[0].place


class Cursor:
    """Takes the tokens after a statement's keyword, one expectation at a time."""

    def __init__(self, statement: Statement):
        self.statement = statement
        self.position = 1

    def fail(self, message: str) -> NoReturn:
        """Reports a fault of this statement."""
        raise CompileError(self.statement.place, message)

    def peek(self) -> Token:
        """Returns the next token without taking it."""
        if self.position < len(self.statement.tokens):
            return self.statement.tokens[self.position]
        return Token("end", "the end of the line", self.statement.place)

    def at(self, kind: str) -> bool:
        """Tells whether the next token is of a kind."""
        return self.peek().kind == kind

    def take(self, kind: str, what: str) -> str:
        """Takes a token that must be of a kind."""
        token = self.peek()
        if token.kind != kind:
            self.fail(f"expected {what}, found {token.text}")
        self.position += 1
        return token.text

    def accept(self, *texts: str) -> str | None:
        """Takes the next token when it is one of these words or signs."""
        text = self.peek().text
        if text not in texts:
            return None
        self.position += 1
        return text

    def expect(self, *texts: str) -> str:
        """Takes one of these words or signs."""
        text = self.accept(*texts)
        if text is None:
            self.fail(f"expected {' or '.join(texts)}, found {self.peek().text}")
        return text

    def word(self, what: str = "a name") -> str:
        """Takes a word."""
        return self.take("word", what)

    def number(self, size: int = 8) -> int:
        """Takes a number that fits `size` bytes, as a signed or an unsigned value."""
        sign = -1 if self.accept("-") else 1
        value = sign * int(self.take("number", "a number"), 0)
        if not -(1 << (8 * size - 1)) <= value < 1 << (8 * size):
            self.fail(f"{value} does not fit {8 * size} bits")
        return value

    def span(self, size: int = 8) -> tuple[int, int]:
        """Takes FIRST..LAST."""
        first = self.number(size)
        self.expect("..")
        last = self.number(size)
        if last < first:
            self.fail(f"the range {first}..{last} is empty")
        return first, last

    def guid(self) -> UUID:
        """Takes a GUID."""
        return UUID(self.take("guid", "a GUID"))

    def quoted(self) -> str:
        """Takes a quoted text."""
        return unquote(self.take("quoted", "a quoted text"), self.statement.place)

    def hex_bytes(self) -> bytes:
        """Takes quoted hexadecimal bytes: "0A 82"."""
        text = self.quoted()
        try:
            return bytes.fromhex(text)
        except ValueError:
            self.fail(f'"{text}" is not a row of hexadecimal bytes')

    def finish(self) -> None:
        """Refuses whatever is left on the line."""
        if not self.at("end"):
            self.fail(f"unexpected {self.peek().text} in {self.statement.keyword}")


def _tokenize(text: str, path: Path, line: int = 1) -> Iterator[Token]:
    position = 0
    while position < len(text):
        match = _TOKEN.match(text, position)
        if not match:
            raise CompileError(Place(path, line), f"cannot read {text[position:].split()[0]}")
        if match.lastgroup != "blank":
            yield Token(match.lastgroup, match.group(), Place(path, line))
        line += match.group().count("\n")
        position = match.end()


def _parse(tokens: Iterator[Token], opening: Token | None = None) -> list[Statement]:
    statements: list[Statement] = []
    line: list[Token] = []
    for token in tokens:
        if token.text == "{":
            if not line:
                raise CompileError(token.place, "{ belongs at the end of its statement's line")
            statements.append(Statement(line, _parse(tokens, token)))
            line = []
        elif token.kind == "end" or token.text == "}":
            if line:
                statements.append(Statement(line))
            line = []
            if token.text == "}":
                if opening is None:
                    raise CompileError(token.place, "} closes nothing")
                return statements
        else:
            line.append(token)
    if opening is not None:
        raise CompileError(opening.place, "{ is never closed")
    return statements


def _substitute(statement: Statement, arguments: dict[str, Token]) -> Statement:
    def fill(token: Token) -> Token:
        def argument(match: re.Match) -> str:
            if match.group(1) not in arguments:
                raise CompileError(token.place, f"the macro has no parameter {match.group(1)}")
            return arguments[match.group(1)].text

        if token.text[0] == "$" and token.text[1:] in arguments:
            return replace(arguments[token.text[1:]], place=token.place)
        return replace(token, text=re.sub(r"\$([a-z]+)", argument, token.text))

    body = statement.body and [_substitute(inner, arguments) for inner in statement.body]
    return Statement([fill(token) for token in statement.tokens], body)


def _parenthesized(cursor: Cursor) -> list[Token]:
    tokens: list[Token] = []
    if cursor.accept("("):
        while not tokens or cursor.expect(",", ")") == ",":
            tokens.append(cursor.peek())
            cursor.position += 1
    cursor.finish()
    return tokens


@dataclass
class Reader:
    """Reads one source with all that it includes; `files` lists what was read."""

    files: list[Path] = field(default_factory=list)
    _constants: dict[str, list[Token]] = field(default_factory=dict)
    _macros: dict[str, tuple[list[str], list[Statement]]] = field(default_factory=dict)

    def read(self, path: Path, depth: int = 0) -> list[Statement]:
        """Returns a file's statements."""
        self.files.append(path)
        tokens = _tokenize(path.read_text(encoding="utf-8") + "\n", path)
        return self._expand(_parse(tokens), depth)

    def _expand(self, statements: list[Statement], depth: int) -> list[Statement]:
        result = []
        for statement in statements:
            if statement.keyword == "const":
                self._define_constant(Cursor(statement))
            elif statement.keyword == "define":
                self._define_macro(Cursor(statement))
            elif statement.keyword in ("include", "use"):
                if depth > _MAX_NESTING:
                    raise CompileError(statement.place, f"this {statement.keyword} never ends")
                insert = self._include if statement.keyword == "include" else self._use
                result += insert(Cursor(statement), depth + 1)
            else:
                body = statement.body and self._expand(statement.body, depth)
                result.append(Statement(self._with_constants(statement.tokens), body))
        return result

    def _with_constants(self, tokens: list[Token]) -> list[Token]:
        return [part for token in tokens for part in self._constants.get(token.text, [token])]

    def _define_constant(self, cursor: Cursor) -> None:
        name = cursor.word()
        cursor.expect("=")
        if not name.isupper() or name in self._constants:
            cursor.fail(f"a constant needs a new UPPER_CASE name, not {name}")
        self._constants[name] = self._with_constants(cursor.statement.tokens[cursor.position :])

    def _define_macro(self, cursor: Cursor) -> None:
        name = cursor.word()
        if name in self._macros:
            cursor.fail(f"the macro {name} is already defined")
        parameters = [token.text for token in _parenthesized(cursor)]
        self._macros[name] = (parameters, cursor.statement.body or [])

    def _include(self, cursor: Cursor, depth: int) -> list[Statement]:
        path = cursor.statement.place.path.parent / cursor.quoted()
        cursor.finish()
        if not path.is_file():
            cursor.fail(f"there is no file {path}")
        return self.read(path, depth)

    def _use(self, cursor: Cursor, depth: int) -> list[Statement]:
        name = cursor.word()
        if name not in self._macros:
            cursor.fail(f"there is no macro {name}")
        parameters, body = self._macros[name]
        tokens = _parenthesized(cursor)
        if len(tokens) != len(parameters):
            cursor.fail(f"{name} takes {len(parameters)} arguments, not {len(tokens)}")
        arguments = dict(zip(parameters, tokens))
        return self._expand([_substitute(statement, arguments) for statement in body], depth)
