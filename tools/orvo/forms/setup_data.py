"""The setup-data blob: a formset parsed ahead of time into the forms engine's own records."""

import struct
from dataclasses import dataclass, replace
from uuid import UUID

from orvo.forms import ifr
from orvo.forms.control_records import (
    TYPE_BLANK,
    TYPE_REF,
    ControlRecord,
    FormWalk,
    question_width,
)
from orvo.forms.formset import Formset
from orvo.forms.ifr import Code, Op
from orvo.forms.storage import Store
from orvo.hii.string_table import BASE_LANGUAGE

_HEADER = struct.Struct("<20s16s4x7I")
_SIGNATURE = b"ORVO setup data 1"
_SCREEN_STRINGS = struct.pack("<8x3H2x", 3, 4, 22)  # Title, version and footer.
_PAGE = struct.Struct("<8xHH2xHHHI4xI")
_VARIABLE = struct.Struct("<16s80sIIIH10xH6x")
_SPECIAL = struct.Struct("<16s80sB3xI24x")
_FORMSET_ID = struct.Struct("<16sHH")
_ALIGNMENT = 8

_PAGE_MODAL = 0x10
_PAGE_STANDARD_MAP = 0x40
_NEVER_SAVED = 0x2
_MEMORY_ONLY = 0x4
_KIND_FLAGS = {Code.VARSTORE: 0, Code.VARSTORE_EFI: 0x1000, Code.VARSTORE_NAME_VALUE: 0x2000}
_MAX_NAME_LENGTH = 39

# Page 0 is the engine's main page, and formset id 0 stands for it.
_FIRST_PAGE = 1
_FORMSET_INDEX = 1
# Where the engine writes the main page's first link, in a package that it makes itself.
_FIRST_LINK_OFFSET = 27
_METHOD = struct.Struct("<H16s")


@dataclass
class _Variable:
    store: Store
    name: str
    size: int
    name_id: int = 0

    @property
    def flags(self) -> int:
        store = self.store
        kept = _NEVER_SAVED * store.never_saved | _MEMORY_ONLY * store.memory_only
        return _KIND_FLAGS[store.kind] | kept

    def pack(self) -> bytes:
        store, name = self.store, self.name[:_MAX_NAME_LENGTH].encode("utf-16-le")
        attributes = store.attributes if store.kind == Code.VARSTORE_EFI else 0
        fields = (attributes, store.id, self.flags, self.name_id, self.size)
        return _VARIABLE.pack(store.guid.bytes_le, name, *fields)


class _VariableList:
    """The varstores in order; each further value of a name/value store is an entry of its own."""

    def __init__(self, formset: Formset):
        stores = formset.symbols.stores.values()
        self.texts = formset.symbols.strings.texts[BASE_LANGUAGE]
        self.indexes = {store.id: store.index for store in stores}
        self.entries = [_Variable(s, s.name, s.layout.size if s.name else 0) for s in stores]

    def bind(self, question: Op) -> int:
        if question.word(3) not in self.indexes:
            return 0
        index, location = self.indexes[question.word(3)], question.word(4)
        if self.entries[index].store.kind == Code.VARSTORE_NAME_VALUE:
            if self.entries[index].name:
                self.entries.append(replace(self.entries[index]))
                index = len(self.entries) - 1
            self.entries[index].name = self.texts[location]
            self.entries[index].size = question_width(question)
        if index and self.entries[index].flags:
            self.entries[index].name_id = location
        return index


def _forms(ops: list[Op], condition: Op | None = None) -> list[tuple[Op, Op | None]]:
    """Returns each form with the outermost condition around it."""
    found = []
    for op in ops:
        if op.code in ifr.FORMS:
            found.append((op, condition))
        elif op.code in ifr.CONDITIONS:
            found += _forms(op.scope, condition or op)
    return found


def _title(form: Op) -> tuple[int, bool]:
    """Returns a form's title, and whether it is a form map with the standard method."""
    if form.code == Code.FORM_MAP:
        for title, method in _METHOD.iter_unpack(form.payload[2:]):
            if method == ifr.STANDARD_FORM_METHOD.bytes_le:
                return title, True
    return form.word(1), False


def _parents(walks: list[FormWalk]) -> dict[int, int]:
    """A page hangs under the last page that links to it, or else under the first page."""
    parents = {walk.page: _FIRST_PAGE for walk in walks}
    for walk in walks:
        for record in walk.records:
            if record.destination in parents and record.destination != walk.page:
                parents[record.destination] = walk.page
    parents[_FIRST_PAGE] = 0
    for start in parents:
        page, seen = start, set()
        while page and page not in seen:
            seen.add(page)
            page = parents[page]
        if page:
            parents[start] = _FIRST_PAGE
    return parents


def _aligned(data: bytes) -> bytes:
    return data + bytes(-len(data) % _ALIGNMENT)


def _list(records: list[bytes], base: int = 0) -> bytes:
    """Returns a count, the records' offsets from `base` before the list, and the records."""
    size = len(_aligned(bytes(4 + 4 * len(records))))
    offsets, data = [], b""
    for record in records:
        offsets.append(base + size + len(data))
        data += _aligned(record)
    return _aligned(struct.pack(f"<I{len(offsets)}I", len(offsets), *offsets)) + data


class _Pages:
    """The page records and the control data that they point into."""

    def __init__(self) -> None:
        self.records: list[bytes] = []
        self.controls = b""

    def add(self, controls: list[ControlRecord], *fields: int) -> None:
        offsets = []
        for control in controls:
            offsets.append(len(self.controls))
            self.controls += _aligned(control.pack())
        page = _PAGE.pack(*fields, len(offsets))
        self.records.append(page + struct.pack(f"<{len(offsets)}I", *offsets))


def _build_pages(formset: Formset, variables: _VariableList) -> _Pages:
    forms = _forms(formset.root.scope)
    numbers = {form.word(0): page for page, (form, _) in enumerate(forms, _FIRST_PAGE)}
    walks = []
    for page, (form, condition) in enumerate(forms, _FIRST_PAGE):
        walk = FormWalk(form, page, _title(form)[1], lambda n: numbers.get(n, 0), variables.bind)
        walk.visit(form.scope, condition)
        walks.append(walk)

    pages, parents = _Pages(), _parents(walks)
    link = ControlRecord(TYPE_REF, destination=_FIRST_PAGE, question_offset=_FIRST_LINK_OFFSET)
    pages.add([ControlRecord(TYPE_BLANK), link], 0, 0, 0, 0, 0, 0)
    for walk in walks:
        modal = any(op.code == Code.MODAL_TAG for op in walk.form.walk())
        flags = _PAGE_MODAL * modal | _PAGE_STANDARD_MAP * walk.standard_map
        form_id, title = walk.form.word(0), _title(walk.form)[0]
        fields = (_FORMSET_INDEX, form_id, title, walk.page, parents[walk.page], flags)
        pages.add(walk.records, *fields)
    return pages


def build_setup_data(formset: Formset) -> bytes:
    """Returns the blob, without the GUID that precedes it in the driver's firmware file."""
    variables = _VariableList(formset)
    pages = _build_pages(formset, variables)
    specials = [
        _SPECIAL.pack(s.guid.bytes_le, s.paths.encode("utf-16-le"), s.flags, s.kind)
        for s in formset.specials
    ]
    formset_ids = [
        _FORMSET_ID.pack(UUID(int=0).bytes_le, 0, 0),
        _FORMSET_ID.pack(formset.guid.bytes_le, formset.formset_class, formset.subclass),
    ]
    header_size = len(_aligned(bytes(_HEADER.size)))
    tables = [
        _SCREEN_STRINGS,
        _list(pages.records, base=header_size + len(_SCREEN_STRINGS)),
        pages.controls,
        _list([variable.pack() for variable in variables.entries]),
        struct.pack("<I4x", len(formset.form_package)),
        _list(specials),
        _list(formset_ids),
    ]
    offsets = [header_size + sum(map(len, tables[:index])) for index in range(len(tables))]
    return _aligned(_HEADER.pack(_SIGNATURE, formset.guid.bytes_le, *offsets)) + b"".join(tables)
