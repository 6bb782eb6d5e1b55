"""The UEFI standard's Internal Forms Representation: opcodes, value types and their encoding."""

import struct
from dataclasses import dataclass
from enum import IntEnum, IntFlag
from uuid import UUID

from orvo.hii.source import CompileError, Place

PLATFORM_SETUP_CLASS = UUID("93039971-8545-4B04-B45E-32EB8326040E")
DRIVER_HEALTH_CLASS = UUID("F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3")
STANDARD_FORM_METHOD = UUID("3BD2F4EC-E524-46E4-A9D8-510117425562")

HEADER_SIZE = 2
MAX_LENGTH = 0x7F
SCOPE_BIT = 0x80
NO_OFFSET = 0xFFFF

# Prompt, help, question id, varstore id, offset or name, flags.
QUESTION_HEADER = struct.Struct("<HHHHHB")

OPTION_DEFAULT = 0x10
OPTION_MANUFACTURING = 0x20
CHECKBOX_DEFAULT = 0x01
CHECKBOX_MANUFACTURING = 0x02
TIME_STORAGE_MASK = 0x30
TIME_STORAGE_CLOCK = 0x10
TIME_STORAGE_WAKEUP = 0x20

STANDARD_STORE = 0
# The forms engine takes its manufacturing defaults from this store, not from the standard's 1.
MANUFACTURING_STORE = 0x20


class Code(IntEnum):
    """The opcodes."""

    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    LOCKED = 0x0B
    ACTION = 0x0C
    RESET_BUTTON = 0x0D
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    INCONSISTENT_IF = 0x11
    EQ_ID_VAL = 0x12
    EQ_ID_ID = 0x13
    EQ_ID_VAL_LIST = 0x14
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    RULE = 0x18
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    DISABLE_IF = 0x1E
    TO_LOWER = 0x20
    TO_UPPER = 0x21
    MAP = 0x22
    ORDERED_LIST = 0x23
    VARSTORE = 0x24
    VARSTORE_NAME_VALUE = 0x25
    VARSTORE_EFI = 0x26
    VARSTORE_DEVICE = 0x27
    VERSION = 0x28
    END = 0x29
    MATCH = 0x2A
    GET = 0x2B
    SET = 0x2C
    READ = 0x2D
    WRITE = 0x2E
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    BITWISE_AND = 0x35
    BITWISE_OR = 0x36
    BITWISE_NOT = 0x37
    SHIFT_LEFT = 0x38
    SHIFT_RIGHT = 0x39
    ADD = 0x3A
    SUBTRACT = 0x3B
    MULTIPLY = 0x3C
    DIVIDE = 0x3D
    MODULO = 0x3E
    RULE_REF = 0x3F
    QUESTION_REF1 = 0x40
    QUESTION_REF2 = 0x41
    UINT8 = 0x42
    UINT16 = 0x43
    UINT32 = 0x44
    UINT64 = 0x45
    TRUE = 0x46
    FALSE = 0x47
    TO_UINT = 0x48
    TO_STRING = 0x49
    TO_BOOLEAN = 0x4A
    MID = 0x4B
    FIND = 0x4C
    TOKEN = 0x4D
    STRING_REF1 = 0x4E
    STRING_REF2 = 0x4F
    CONDITIONAL = 0x50
    QUESTION_REF3 = 0x51
    ZERO = 0x52
    ONE = 0x53
    ONES = 0x54
    UNDEFINED = 0x55
    LENGTH = 0x56
    DUP = 0x57
    THIS = 0x58
    SPAN = 0x59
    VALUE = 0x5A
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    FORM_MAP = 0x5D
    CATENATE = 0x5E
    GUID = 0x5F
    SECURITY = 0x60
    MODAL_TAG = 0x61
    REFRESH_ID = 0x62
    WARNING_IF = 0x63
    MATCH2 = 0x64


class ValueType(IntEnum):
    """The types of values in options and defaults."""

    U8 = 0
    U16 = 1
    U32 = 2
    U64 = 3
    BOOLEAN = 4
    TIME = 5
    DATE = 6
    STRING = 7
    OTHER = 8
    BUFFER = 11
    REF = 12


class QuestionFlag(IntFlag):
    """The flags of a question header."""

    READ_ONLY = 0x01
    CALLBACK = 0x04
    RESET_REQUIRED = 0x10


CONDITIONS = (Code.SUPPRESS_IF, Code.GRAY_OUT_IF, Code.DISABLE_IF)
CHECKS = (Code.INCONSISTENT_IF, Code.NO_SUBMIT_IF)
FORMS = (Code.FORM, Code.FORM_MAP)


def number_type(size: int) -> ValueType:
    """Returns the type of numbers of 1, 2, 4 or 8 bytes."""
    return ValueType(size.bit_length() - 1)


def number_bytes(value: int, size: int) -> bytes:
    """Returns a signed or unsigned number as it is stored."""
    return value.to_bytes(size, "little", signed=value < 0)


def words(*values: int) -> bytes:
    """Returns a row of 16-bit fields."""
    return b"".join(number_bytes(value, 2) for value in values)


@dataclass(eq=False)
class Op:
    """One opcode. `scope` is None for one that opens none; a `code` of None is raw bytes."""

    code: Code | None
    payload: bytes = b""
    scope: "list[Op] | None" = None
    place: Place | None = None
    # Known to the setup data only.
    access_level: int = 0
    control_type: int | None = None
    # Set by `encode`: where it lies in its package, and how many opcodes precede it there.
    offset: int = 0
    ordinal: int = 0

    def word(self, index: int) -> int:
        """Returns the payload's 16-bit field number `index`."""
        return struct.unpack_from("<H", self.payload, 2 * index)[0]

    def walk(self) -> "list[Op]":
        """Returns this opcode and all within its scope, in order."""
        return [self] + [inner for child in self.scope or [] for inner in child.walk()]


def encode(root: Op, first_offset: int) -> bytes:
    """Returns the bytes of an opcode and its scope, and notes in each opcode where it went."""
    out = bytearray()
    count = 0

    def emit(op: Op) -> None:
        nonlocal count
        op.offset, op.ordinal = first_offset + len(out), count
        count += 1
        if op.code is not None:
            length = HEADER_SIZE + len(op.payload)
            if length > MAX_LENGTH:
                raise CompileError(op.place, f"{op.code.name} would take {length} of 127 bytes")
            out.extend([op.code, length | (0 if op.scope is None else SCOPE_BIT)])
        out.extend(op.payload)
        if op.scope is not None:
            for child in [*op.scope, Op(Code.END)]:
                emit(child)

    emit(root)
    return bytes(out)
