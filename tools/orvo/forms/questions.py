"""Compiles a question: its storage, attributes, options, defaults and checks."""

import struct
from copy import copy

from orvo.forms import ifr
from orvo.forms.expressions import with_expression
from orvo.forms.ifr import Code, Op, QuestionFlag, ValueType
from orvo.forms.storage import NUMBER_SIZES, Field
from orvo.forms.symbols import Binding, Symbols
from orvo.forms.syntax import Cursor, Statement

KEYWORDS = {
    "oneof": Code.ONE_OF,
    "checkbox": Code.CHECKBOX,
    "numeric": Code.NUMERIC,
    "string": Code.STRING,
    "password": Code.PASSWORD,
    "orderedlist": Code.ORDERED_LIST,
    "date": Code.DATE,
    "time": Code.TIME,
    "ref": Code.REF,
    "goto": Code.REF,
    "action": Code.ACTION,
}
CONDITIONS = {"suppress": Code.SUPPRESS_IF, "gray": Code.GRAY_OUT_IF, "disable": Code.DISABLE_IF}

_CHECKS = {
    "inconsistent": Code.INCONSISTENT_IF,
    "nosubmit": Code.NO_SUBMIT_IF,
    "warning": Code.WARNING_IF,
}
_SEQUENCES = {"value": Code.VALUE, "read": Code.READ, "write": Code.WRITE}
_FLAGS = {flag.name.lower(): flag for flag in QuestionFlag}
_TIME_STORAGE = {"clock": ifr.TIME_STORAGE_CLOCK, "wakeup": ifr.TIME_STORAGE_WAKEUP}
_DISPLAY_UNSIGNED = 0x10
_DISPLAY = {"signed": 0x00, "hex": 0x20}
# The words that set bits of the flags byte which follows the question header.
_OWN_FLAGS = {
    Code.ORDERED_LIST: {"unique": 0x01, "no_empty": 0x02},
    Code.STRING: {"multi_line": 0x01},
}
_OWN_ATTRIBUTES = {
    "numeric": ("range", "step", *_DISPLAY),
    "string": ("length",),
    "password": ("length",),
    "action": ("config",),
}
# The field types that a question can edit, and whether the field is an array.
_FIELD_TYPES = {
    "oneof": (NUMBER_SIZES, False),
    "numeric": (NUMBER_SIZES, False),
    "checkbox": (("u8",), False),
    "orderedlist": (NUMBER_SIZES, True),
    "string": (("char16",), True),
    "password": (("char16",), True),
    "date": (("date",), False),
    "time": (("time",), False),
    "ref": (("ref",), False),
}


def extension_op(cursor: Cursor) -> Op | None:
    """Compiles the statements that may stand anywhere: locked, guid and raw."""
    keyword = cursor.statement.keyword
    if keyword == "locked":
        op = Op(Code.LOCKED)
    elif keyword == "guid":
        payload = cursor.guid().bytes_le + (cursor.hex_bytes() if cursor.at("quoted") else b"")
        op = Op(Code.GUID, payload, place=cursor.statement.place)
    elif keyword == "raw":
        op = Op(None, cursor.hex_bytes())
    else:
        return None
    cursor.finish()
    return op


def read_record_attribute(cursor: Cursor, op: Op) -> bool:
    """Takes an attribute that only the setup data carries, when one is next."""
    if cursor.accept("access"):
        op.access_level = int(cursor.expect("1", "2", "3"))
    elif cursor.accept("control_type"):
        op.control_type = cursor.number(2)
    else:
        return False
    return True


class Question:
    """One question statement; `compile` gives its opcode."""

    def __init__(self, statement: Statement, symbols: Symbols):
        self.symbols = symbols
        self.cursor = Cursor(statement)
        self.keyword = statement.keyword
        self.op = Op(KEYWORDS[self.keyword], scope=[], place=statement.place)
        self.binding = Binding(None, Field("u8", 0))
        self.flags = QuestionFlag(0)
        self.own_flags = _DISPLAY_UNSIGNED if self.keyword in ("oneof", "numeric") else 0
        self.name: str | None = None
        self.wanted_id: int | None = None
        self.limits: tuple[int, int] | None = None
        self.step = 1
        self.config = 0
        self.defaults: dict[int, tuple[ValueType, bytes]] = {}
        self.option_values: list[int] = []
        self.prompt = self.help = 0

    def compile(self) -> Op:
        """Returns the question's opcode with its scope."""
        cursor, symbols = self.cursor, self.symbols
        if self.keyword == "goto":
            self._read_target()
        elif self.keyword != "action":
            self._read_storage()
        self.prompt, self.help = symbols.prompt_and_help(cursor)
        while not cursor.at("end"):
            self._read_attribute()
        question_id = symbols.new_question(cursor, self.binding, self.wanted_id)
        if self.name:
            symbols.define(cursor, symbols.questions, self.name, question_id)

        self.op.scope += self._body(cursor.statement.body or [])
        self._apply_defaults()
        location = symbols.location(self.binding)
        header = (self.prompt, self.help, question_id, *location, self.flags)
        self.op.payload = ifr.QUESTION_HEADER.pack(*header) + self._own_fields()
        self.op.scope = self.op.scope or None
        return self.op

    @property
    def _size(self) -> int:
        return self.binding.field.element_size

    def _read_storage(self) -> None:
        cursor = self.cursor
        types, is_array = _FIELD_TYPES[self.keyword]
        if self.keyword in ("date", "time") and (storage := cursor.accept(*_TIME_STORAGE)):
            self.own_flags = _TIME_STORAGE[storage]
            self.binding = Binding(None, Field(self.keyword, 0))
            return
        type_name, _, count = cursor.peek().text.rstrip("]").partition("[")
        if type_name in types and (count.isdigit() or not count):
            cursor.word()
            self.binding = Binding(None, Field(type_name, 0, int(count) if count else None))
        else:
            self.binding = self.symbols.binding(cursor)
        if self.binding.field.type not in types or bool(self.binding.field.count) != is_array:
            shape = "an array of" if is_array else "one"
            cursor.fail(f"{self.keyword} needs {shape} {' or '.join(types)}")

    def _read_target(self) -> None:
        """Takes FORM or (FORM question Q formset GUID device TEXT); forms may come later."""
        target = copy(self.cursor)
        if self.cursor.accept("("):
            while not self.cursor.accept(")"):
                if self.cursor.at("end"):
                    self.cursor.fail("( is never closed")
                self.cursor.position += 1
        else:
            self.cursor.position += 1

        def append_target() -> None:
            self.op.payload += self._target_fields(target)

        self.symbols.pending.append(append_target)

    def _target_fields(self, cursor: Cursor) -> bytes:
        symbols, parenthesized = self.symbols, cursor.accept("(")
        numbered = cursor.at("number")
        form = cursor.number(2) if numbered else symbols.look_up(cursor, symbols.forms, "form")
        fields, used = [ifr.words(form), bytes(2), bytes(16), bytes(2)], 1
        while parenthesized and not cursor.accept(")"):
            part = cursor.expect("question", "formset", "device")
            if part == "question":
                question = cursor.number(2) if cursor.at("number") else symbols.question(cursor)
                position, value = 1, ifr.words(question)
            elif part == "formset":
                position, value = 2, cursor.guid().bytes_le
            else:
                position, value = 3, ifr.words(symbols.text(cursor))
            fields[position], used = value, max(used, position + 1)
        return b"".join(fields[:used])

    def _read_attribute(self) -> None:
        cursor, symbols = self.cursor, self.symbols
        if flag := cursor.accept(*_FLAGS):
            self.flags |= _FLAGS[flag]
        elif flag := cursor.accept(*_OWN_FLAGS.get(self.op.code, ())):
            self.own_flags |= _OWN_FLAGS[self.op.code][flag]
        elif word := cursor.accept(*_OWN_ATTRIBUTES.get(self.keyword, ())):
            self._read_own_attribute(word)
        elif cursor.accept("help"):
            self.help = symbols.text(cursor)
        elif cursor.accept("as"):
            self.name = cursor.word()
        elif cursor.accept("@"):
            self.wanted_id = cursor.number(2)
        elif cursor.accept("default"):
            self.defaults[ifr.STANDARD_STORE] = self._value(cursor)
        elif cursor.accept("manufacturing"):
            self.defaults[ifr.MANUFACTURING_STORE] = self._value(cursor)
        elif cursor.accept("refresh"):
            self.op.scope.append(Op(Code.REFRESH, ifr.number_bytes(cursor.number(1), 1)))
        elif cursor.accept("refresh_id"):
            self.op.scope.append(Op(Code.REFRESH_ID, cursor.guid().bytes_le))
        elif cursor.accept("device"):
            self.op.scope.append(Op(Code.VARSTORE_DEVICE, ifr.words(symbols.text(cursor))))
        elif not read_record_attribute(cursor, self.op):
            cursor.finish()

    def _read_own_attribute(self, word: str) -> None:
        if word in _DISPLAY:
            self.own_flags = _DISPLAY[word]
        elif word == "step":
            self.step = self.cursor.number(self._size)
        elif word == "config":
            self.config = self.symbols.text(self.cursor)
        else:
            self.limits = self.cursor.span(self._size)

    def _value(self, cursor: Cursor) -> tuple[ValueType, bytes]:
        """Takes a constant of the question's type."""
        code = self.op.code
        if code in (Code.ONE_OF, Code.NUMERIC):
            number = cursor.number(self._size)
            return ifr.number_type(self._size), ifr.number_bytes(number, self._size)
        if code == Code.CHECKBOX:
            return ValueType.BOOLEAN, bytes([int(cursor.expect("0", "1"))])
        if code in (Code.STRING, Code.PASSWORD):
            return ValueType.STRING, ifr.words(self.symbols.text(cursor))

        cursor.expect("(")
        if code == Code.REF:
            ids = ifr.words(cursor.number(2), cursor.number(2))
            guid = cursor.guid().bytes_le if cursor.at("guid") else bytes(16)
            device = 0 if cursor.peek().text == ")" else self.symbols.text(cursor)
            value_type, data = ValueType.REF, ids + guid + ifr.words(device)
        else:
            value_type, sizes = {
                Code.DATE: (ValueType.DATE, (2, 1, 1)),
                Code.TIME: (ValueType.TIME, (1, 1, 1)),
            }.get(code, (ValueType.BUFFER, (self._size,) * (self.binding.field.count or 0)))
            data = b"".join(ifr.number_bytes(cursor.number(size), size) for size in sizes)
        cursor.expect(")")
        return value_type, data

    def _body(self, statements: list[Statement]) -> list[Op]:
        return [op for statement in statements for op in self._body_statement(Cursor(statement))]

    def _body_statement(self, cursor: Cursor) -> list[Op]:
        keyword, symbols = cursor.statement.keyword, self.symbols
        if keyword in ("option", "options"):
            if self.op.code not in (Code.ONE_OF, Code.ORDERED_LIST):
                cursor.fail(f"{self.keyword} has no options")
            return [self._option(cursor)] if keyword == "option" else self._option_range(cursor)
        if keyword == "default":
            return [self._stored_default(cursor)]
        if keyword in CONDITIONS:
            cursor.expect("if")
            op = Op(CONDITIONS[keyword], scope=self._body(cursor.statement.body or []))
            return [with_expression(op, cursor, symbols)]
        if keyword in _SEQUENCES:
            return [with_expression(Op(_SEQUENCES[keyword]), cursor, symbols)]
        op = check_op(cursor, symbols) or extension_op(cursor)
        return [op or cursor.fail(f"{keyword} cannot stand inside a question")]

    def _option(self, cursor: Cursor) -> Op:
        text, value = self.symbols.text(cursor), cursor.number(self._size)
        cursor.finish()
        return self._option_op(cursor, text, value)

    def _option_range(self, cursor: Cursor) -> list[Op]:
        first, last = cursor.span(self._size)
        step = cursor.number(self._size) if cursor.accept("step") else 1
        pattern = cursor.quoted() if cursor.at("quoted") else "%d"
        cursor.finish()
        if step < 1:
            cursor.fail("the step must be at least 1")
        literal = self.symbols.strings.add_literal
        values = range(first, last + 1, step)
        return [self._option_op(cursor, literal(pattern.replace("%d", str(v))), v) for v in values]

    def _option_op(self, cursor: Cursor, text: int, value: int) -> Op:
        if value in self.option_values:
            cursor.fail(f"two options have the value {value}")
        self.option_values.append(value)
        value_type, data = ifr.number_type(self._size), ifr.number_bytes(value, self._size)
        flags = value_type
        for store, flag in (
            (ifr.STANDARD_STORE, ifr.OPTION_DEFAULT),
            (ifr.MANUFACTURING_STORE, ifr.OPTION_MANUFACTURING),
        ):
            if self.defaults.get(store) == (value_type, data):
                flags |= flag
        return Op(Code.ONE_OF_OPTION, struct.pack("<HBB", text, flags, value_type) + data)

    def _stored_default(self, cursor: Cursor) -> Op:
        store = cursor.number(2) if cursor.accept("store") else ifr.STANDARD_STORE
        if cursor.accept("="):
            value = with_expression(Op(Code.VALUE), cursor, self.symbols)
            return Op(Code.DEFAULT, struct.pack("<HB", store, ValueType.OTHER), [value])
        value_type, data = self._value(cursor)
        cursor.finish()
        return self._default_op(store, value_type, data)

    def _default_op(self, store: int, value_type: ValueType, data: bytes) -> Op:
        if store == ifr.STANDARD_STORE:
            self._seed_variable(value_type, data)
        return Op(Code.DEFAULT, struct.pack("<HB", store, value_type) + data, place=self.op.place)

    def _seed_variable(self, value_type: ValueType, data: bytes) -> None:
        store, member = self.binding.store, self.binding.field
        if store is not None and value_type != ValueType.STRING:
            store.defaults[member.offset : member.offset + len(data)] = data

    def _apply_defaults(self) -> None:
        for store, (value_type, data) in self.defaults.items():
            standard = store == ifr.STANDARD_STORE
            self._check_default(data)
            if self.op.code not in (Code.ONE_OF, Code.CHECKBOX):
                self.op.scope.append(self._default_op(store, value_type, data))
                continue
            if standard:
                self._seed_variable(value_type, data)
            if self.op.code == Code.CHECKBOX and data[0]:
                self.own_flags |= ifr.CHECKBOX_DEFAULT if standard else ifr.CHECKBOX_MANUFACTURING

    def _check_default(self, data: bytes) -> None:
        if self.op.code == Code.ONE_OF:
            if data not in (ifr.number_bytes(value, self._size) for value in self.option_values):
                self.cursor.fail("the default is none of the options")
        elif self.op.code == Code.NUMERIC:
            low, high = self._range()
            if not low <= int.from_bytes(data, "little", signed=low < 0) <= high:
                self.cursor.fail(f"the default lies outside {low}..{high}")

    def _range(self) -> tuple[int, int]:
        bits = 8 * self._size
        if self.own_flags == _DISPLAY["signed"]:
            return self.limits or (-(1 << bits - 1), (1 << bits - 1) - 1)
        return self.limits or (0, (1 << bits) - 1)

    def _own_fields(self) -> bytes:
        code, count = self.op.code, self.binding.field.count
        if code in (Code.ONE_OF, Code.NUMERIC):
            values = self.option_values or [0]
            limits = (min(values), max(values), 0)
            if code == Code.NUMERIC:
                limits = (*self._range(), self.step)
            flags = bytes([self.own_flags | ifr.number_type(self._size)])
            return flags + b"".join(ifr.number_bytes(limit, self._size) for limit in limits)
        if code in (Code.STRING, Code.PASSWORD):
            shortest, longest = self.limits or (0, count)
            if shortest < 0 or longest > count or (code == Code.STRING and longest > 0xFF):
                self.cursor.fail(f"a length of {shortest}..{longest} does not fit")
            if code == Code.PASSWORD:
                return ifr.words(shortest, longest)
            return bytes([shortest, longest, self.own_flags])
        if code == Code.ORDERED_LIST:
            if count > 0xFF:
                self.cursor.fail("an ordered list has at most 255 entries")
            return bytes([count, self.own_flags])
        if code == Code.ACTION:
            return ifr.words(self.config)
        return b"" if code == Code.REF else bytes([self.own_flags])


def check_op(cursor: Cursor, symbols: Symbols) -> Op | None:
    """Compiles `inconsistent MESSAGE if EXPRESSION` and its like."""
    code = _CHECKS.get(cursor.statement.keyword)
    if code is None:
        return None
    payload = ifr.words(symbols.text(cursor))
    if code == Code.WARNING_IF:
        payload += bytes(1)  # No time-out.
    cursor.expect("if")
    return with_expression(Op(code, payload), cursor, symbols)
