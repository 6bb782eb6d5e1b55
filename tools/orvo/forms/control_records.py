"""Makes the control records of a form, as the forms engine would from the same opcodes."""

import struct
from dataclasses import dataclass, field
from typing import Callable

from orvo.forms import ifr
from orvo.forms.ifr import Code, Op, QuestionFlag, ValueType

NO_PAGE = 0xFFFF
TYPE_BLANK = 0
TYPE_REF = 1

_TYPES = {
    Code.LOCKED: TYPE_BLANK,
    Code.MODAL_TAG: TYPE_BLANK,
    Code.REF: TYPE_REF,
    Code.TEXT: 3,
    Code.DATE: 4,
    Code.TIME: 5,
    Code.ONE_OF: 6,
    Code.SUBTITLE: 8,
    Code.INCONSISTENT_IF: 9,
    Code.CHECKBOX: 10,
    Code.NUMERIC: 11,
    Code.PASSWORD: 13,
    Code.ORDERED_LIST: 15,
    Code.STRING: 19,
    Code.NO_SUBMIT_IF: 22,
    Code.ACTION: 27,
    Code.RESET_BUTTON: 28,
    Code.RULE: 29,
}
_NOT_QUESTIONS = (Code.LOCKED, Code.MODAL_TAG, Code.TEXT, Code.SUBTITLE, Code.RESET_BUTTON)

_VISIBLE = 0x1
_ACCESS_SHIFT = 1
_READ_ONLY = 0x10
_EXPRESSION_DEFAULT = 0x40
_REFRESH_SHIFT = 8
_REFRESH_GROUP = 0x10000
_READS_OR_WRITES = 0x20000
_QUESTION_FLAGS = {
    QuestionFlag.RESET_REQUIRED: 0x8,
    QuestionFlag.READ_ONLY: _READ_ONLY,
    QuestionFlag.CALLBACK: 0x20,
}
_TICKS_PER_SECOND = 5
_POLLED_ACTION_CONSTANT = 11
_CONSTANTS = (Code.UINT8, Code.UINT16, Code.UINT32, Code.UINT64)

_HEADER = struct.Struct("<8xIHHBxHHHH2xIH2xH2xQqHHH2x")


@dataclass
class ControlRecord:
    """One control; opcodes are given by their offsets in the form package."""

    type: int
    page: int = 0
    variable: int = 0
    question_id: int = 0
    device_path: int = 0
    target_question: int = 0
    destination: int = NO_PAGE
    flags: int = _VISIBLE
    refresh: int = 0
    prompt: int = 0
    help: int = 0
    key: int = 0
    question_offset: int = 0
    condition_offset: int = 0
    width: int = 0
    defaults: dict[int, bytes] = field(default_factory=dict)
    store_defaults: list[tuple[int, bytes]] = field(default_factory=list)

    def pack(self) -> bytes:
        """Returns the record as the setup data holds it."""

        def sized(value: bytes) -> bytes:
            return value[: self.width].ljust(self.width, b"\0")

        condition = self.condition_offset and self.condition_offset - self.question_offset
        header = _HEADER.pack(
            *(self.variable, self.question_id, self.device_path, len(self.store_defaults)),
            *(self.target_question, self.type, self.page, self.destination),
            self.flags | self.refresh << _REFRESH_SHIFT,
            *(self.help, self.key, self.question_offset, condition),
            *(self.width, self.width, self.prompt),
        )
        stores = (ifr.MANUFACTURING_STORE, ifr.STANDARD_STORE)
        values = [sized(self.defaults.get(store, b"")) for store in stores]
        values += [ifr.words(store) + sized(value) for store, value in self.store_defaults]
        return header + b"".join(values)


def question_width(op: Op) -> int:
    """Returns the size of a question's value."""
    own = op.payload[ifr.QUESTION_HEADER.size :]
    if op.code in (Code.ONE_OF, Code.NUMERIC):
        return 1 << (own[0] & 0x3)
    if op.code in (Code.STRING, Code.PASSWORD):
        return 2 * (own[1] if op.code == Code.STRING else int.from_bytes(own[2:4], "little"))
    return {Code.CHECKBOX: 1, Code.DATE: 4, Code.TIME: 3}.get(op.code, 0)


def _read_default(record: ControlRecord, question: Op, default: Op) -> None:
    store, value_type, value = default.word(0), default.payload[2], default.payload[3:]
    if value_type == ValueType.OTHER:
        first = default.scope[0].scope[0]
        value = first.payload if first.code in _CONSTANTS and first.scope is None else b""
    if not value:
        record.flags |= _EXPRESSION_DEFAULT
        return
    record.defaults[store] = value
    record.store_defaults.append((store, value))
    is_number = question.code in (Code.ONE_OF, Code.NUMERIC, Code.CHECKBOX)
    record.width = question_width(question) if is_number else len(value)


def _read_scope(record: ControlRecord, question: Op, standard_map: bool) -> None:
    for op in question.walk()[1:]:
        if op.code == Code.ONE_OF_OPTION:
            flags, value = op.payload[2], op.payload[4:]
            if flags & ifr.OPTION_DEFAULT:
                record.defaults[ifr.STANDARD_STORE], record.width = value, len(value)
            if flags & ifr.OPTION_MANUFACTURING:
                record.defaults[ifr.MANUFACTURING_STORE], record.width = value, len(value)
        elif op.code == Code.DEFAULT:
            _read_default(record, question, op)
        elif op.code == Code.LOCKED:
            record.flags |= _READ_ONLY
        elif op.code == Code.REFRESH:
            record.refresh = min(_TICKS_PER_SECOND * op.payload[0], 0xFF)
        elif op.code == Code.REFRESH_ID:
            record.flags |= _REFRESH_GROUP
        elif op.code == Code.VARSTORE_DEVICE:
            record.device_path = op.word(0)
        elif op.code in (Code.MAP, Code.READ, Code.WRITE) and standard_map:
            record.flags |= _READS_OR_WRITES


def _is_polled(action: Op, condition: Op | None) -> bool:
    """Tells whether the last suppression before an action compares with the polling constant."""
    if condition is None or condition.code != Code.SUPPRESS_IF:
        return False
    constant = None
    for op in condition.walk():
        if op is action:
            break
        if op.code == Code.SUPPRESS_IF:
            constant = None
        elif op.code == Code.EQ_ID_VAL and constant is None:
            constant = op.word(1)
    return constant == _POLLED_ACTION_CONSTANT


@dataclass
class FormWalk:
    """Collects the `records` of one form."""

    form: Op
    page: int
    standard_map: bool
    page_of_form: Callable[[int], int]
    variable_of_question: Callable[[Op], int]
    records: list[ControlRecord] = field(default_factory=list)
    _locked: bool = False

    def visit(self, ops: list[Op], condition: Op | None) -> None:
        """Adds the records of some opcodes, whose outermost condition is `condition`."""
        for op in ops:
            if op.code in ifr.CONDITIONS:
                self.visit(op.scope, condition or op)
            elif op.code in _TYPES:
                self._locked = self._locked or op.code == Code.LOCKED
                self.records.append(self._record(op, condition))
                if op.code == Code.SUBTITLE:
                    self.visit(op.scope or [], condition)
                else:
                    self.visit([inner for inner in op.walk()[1:] if inner.code in ifr.CHECKS], None)

    def _record(self, op: Op, condition: Op | None) -> ControlRecord:
        control_type = _TYPES[op.code] if op.control_type is None else op.control_type
        record = ControlRecord(control_type, self.page, key=op.ordinal - self.form.ordinal)
        record.flags |= op.access_level << _ACCESS_SHIFT | (_READ_ONLY if self._locked else 0)
        if op.code in ifr.CHECKS:
            record.condition_offset = (condition or op).offset
            return record

        record.question_offset = op.offset
        record.condition_offset = condition.offset if condition else 0
        if op.code == Code.RULE:
            record.question_id, record.condition_offset = op.payload[0], op.scope[0].offset
        elif op.code not in _NOT_QUESTIONS:
            self._read_question(record, op, condition)
        elif op.payload:
            record.prompt = op.word(0)
            record.help = 0 if op.code == Code.SUBTITLE else op.word(1)
            record.question_id = op.word(2) if op.code == Code.RESET_BUTTON else 0
        return record

    def _read_question(self, record: ControlRecord, op: Op, condition: Op | None) -> None:
        header = ifr.QUESTION_HEADER.unpack_from(op.payload)
        record.prompt, record.help, record.question_id, _, _, flags = header
        record.flags |= sum(bit for flag, bit in _QUESTION_FLAGS.items() if flags & flag)
        own = op.payload[ifr.QUESTION_HEADER.size :]
        if op.code != Code.REF:
            record.variable = self.variable_of_question(op)
        elif own:
            record.destination = self.page_of_form(int.from_bytes(own[:2], "little"))
            record.target_question = int.from_bytes(own[2:4], "little")

        if op.code == Code.CHECKBOX and own[0]:
            record.width = 1
            record.defaults[ifr.STANDARD_STORE] = bytes([own[0] & ifr.CHECKBOX_DEFAULT != 0])
            manufacturing = own[0] & ifr.CHECKBOX_MANUFACTURING != 0
            record.defaults[ifr.MANUFACTURING_STORE] = bytes([manufacturing])
        elif op.code in (Code.DATE, Code.TIME):
            if own[0] & ifr.TIME_STORAGE_MASK == ifr.TIME_STORAGE_CLOCK:
                record.refresh = _TICKS_PER_SECOND
        elif op.code == Code.ACTION and _is_polled(op, condition):
            record.refresh = 1
        _read_scope(record, op, self.standard_map)
