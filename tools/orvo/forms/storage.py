"""Varstores and the layout of their fields."""

import re
import struct
from dataclasses import dataclass, field, replace
from uuid import UUID

from orvo.forms import ifr
from orvo.forms.ifr import Code, Op
from orvo.forms.syntax import Cursor, Statement
from orvo.hii.packages import ucs2z
from orvo.hii.source import Place

NUMBER_SIZES = {"u8": 1, "u16": 2, "u32": 4, "u64": 8}
TYPE_SIZES = {**NUMBER_SIZES, "char16": 2, "date": 4, "time": 3, "ref": 22}
KINDS = {
    "varstore": Code.VARSTORE,
    "efivarstore": Code.VARSTORE_EFI,
    "namevalue": Code.VARSTORE_NAME_VALUE,
}

NON_VOLATILE = 0x1
_ATTRIBUTES = {"nv": NON_VOLATILE, "bs": 0x2, "rt": 0x4}
_ALL_ATTRIBUTES = 0x7
_MAX_NAME_LENGTH = 39


@dataclass(frozen=True)
class Field:
    """A value or an array of values; `count` is None for a single one."""

    type: str
    offset: int
    count: int | None = None
    initial: bytes = b""
    element_name: str = ""

    @property
    def element_size(self) -> int:
        """The size of one value."""
        return TYPE_SIZES[self.type]

    @property
    def size(self) -> int:
        """The size of the whole field."""
        return self.element_size * (self.count or 1)


@dataclass
class Layout:
    """Fields by their dotted names; those of a nested struct are listed one by one."""

    fields: dict[str, Field] = field(default_factory=dict)
    size: int = 0


@dataclass(eq=False)
class Store:
    """A varstore, which is also an entry of the setup data's variable list."""

    symbol: str
    kind: Code
    index: int
    id: int
    name: str = ""
    guid: UUID = UUID(int=0)
    attributes: int = 0
    layout: Layout = field(default_factory=Layout)
    never_saved: bool = False
    memory_only: bool = False
    external: bool = False
    defaults: bytearray = field(default_factory=bytearray)
    place: Place | None = None

    def op(self) -> Op:
        """Returns the declaring opcode."""
        guid, name = self.guid.bytes_le, self.name.encode("ascii") + b"\0"
        if self.kind == Code.VARSTORE:
            return Op(self.kind, guid + ifr.words(self.id, self.layout.size) + name)
        if self.kind == Code.VARSTORE_EFI:
            tail = struct.pack("<IH", self.attributes, self.layout.size) + name
            return Op(self.kind, ifr.words(self.id) + guid + tail)
        return Op(self.kind, ifr.words(self.id) + guid)

    def find(self, path: str) -> Field | None:
        """Returns a field, or one element of an array for `name[3]`."""
        element = re.fullmatch(r"(.+)\[(\d+)\]", path)
        if path in self.layout.fields or not element:
            return self.layout.fields.get(path)
        array, index = self.layout.fields.get(element[1]), int(element[2])
        if array is None or index >= (array.count or 0):
            return None
        return Field(array.type, array.offset + index * array.element_size)


def _initial_bytes(cursor: Cursor, member: Field) -> bytes:
    if cursor.at("quoted"):
        data = ucs2z(cursor.quoted())
    else:
        data = b""
        while not cursor.at("end"):
            data += ifr.number_bytes(cursor.number(member.element_size), member.element_size)
    if len(data) > member.size:
        cursor.fail(f"the initial value takes {len(data)} of {member.size} bytes")
    return data


def _add_member(layout: Layout, statement: Statement, structs: dict[str, Layout]) -> None:
    cursor, type_name = Cursor(statement), statement.keyword
    if type_name not in TYPE_SIZES and type_name not in structs:
        cursor.fail(f"there is no type {type_name}")
    declared = re.fullmatch(r"(\w+)(?:\[([1-9]\d*)\])?", cursor.word("a field's name"))
    if not declared or (declared[2] and type_name in structs):
        cursor.fail("expected NAME, or NAME[COUNT] for an array of plain values")
    name = declared[1]
    if any(other.split(".")[0] == name for other in layout.fields):
        cursor.fail(f"the field {name} is already defined")
    offset = cursor.number(2) if cursor.accept("@") else layout.size
    if offset < layout.size:
        cursor.fail(f"{name} overlaps the fields before it, which end at {layout.size}")

    if type_name in structs:
        for inner_name, inner in structs[type_name].fields.items():
            layout.fields[f"{name}.{inner_name}"] = replace(inner, offset=offset + inner.offset)
        layout.size = offset + structs[type_name].size
    else:
        element_name = cursor.quoted() if cursor.at("quoted") else name
        member = Field(type_name, offset, declared[2] and int(declared[2]), b"", element_name)
        if cursor.accept("="):
            member = replace(member, initial=_initial_bytes(cursor, member))
        layout.fields[name] = member
        layout.size = offset + member.size
    cursor.finish()


def read_layout(cursor: Cursor, size: int | None, structs: dict[str, Layout]) -> Layout:
    """Returns the fields between a statement's braces, padded to `size` when there is one."""
    layout = Layout()
    for statement in cursor.statement.body or []:
        _add_member(layout, statement, structs)
    if layout.size > (0xFFFF if size is None else size):
        cursor.fail(f"the fields take {layout.size} bytes, which is too many")
    layout.size = size or layout.size
    return layout


def read_store(cursor: Cursor, index: int, structs: dict[str, Layout]) -> Store:
    """Reads the declaration of the variable list's entry `index`."""
    keyword, place = cursor.statement.keyword, cursor.statement.place
    store = Store(cursor.word(), KINDS[keyword], index, id=index + 1, place=place)
    if cursor.accept("@") and cursor.number(2) != index:
        cursor.fail(f"{store.symbol} is entry {index} of the variable list")
    if store.kind != Code.VARSTORE_NAME_VALUE:
        store.name = cursor.quoted()
        if not store.name.isascii() or not 0 < len(store.name) <= _MAX_NAME_LENGTH:
            cursor.fail(f"a variable's name has 1 to {_MAX_NAME_LENGTH} ASCII characters")
    store.guid = cursor.guid()

    size = None
    while not cursor.at("end"):
        word = cursor.expect("size", "id", "never_saved", "memory_only", "external", *_ATTRIBUTES)
        if word == "size":
            size = cursor.number(2)
        elif word == "id":
            store.id = cursor.number(2)
        elif word in _ATTRIBUTES:
            store.attributes |= _ATTRIBUTES[word]
        else:
            setattr(store, word, True)
    if store.kind == Code.VARSTORE_EFI and not store.attributes:
        store.attributes = _ALL_ATTRIBUTES

    store.layout = read_layout(cursor, size, structs)
    store.defaults = bytearray(store.layout.size)
    for member in store.layout.fields.values():
        store.defaults[member.offset : member.offset + len(member.initial)] = member.initial
    return store
