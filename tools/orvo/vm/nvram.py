"""Reads and seeds the non-volatile variables in a machine's vars.fd."""

import struct
from dataclasses import dataclass
from uuid import UUID

from orvo.uefi.variables import (
    BOOTSERVICE_ACCESS,
    GLOBAL_VARIABLE,
    NON_VOLATILE,
    RUNTIME_ACCESS,
    Variable,
)

# Under which the board keeps the standard variables that the platform will not let it write.
OVERLAY_VENDOR = UUID("3D8A51C6-7E24-4B90-A6F3-58C1E7B20D49")

# The file is a firmware volume whose header is followed by the store's, and then by the records.
_VOLUME_HEADER_LENGTH = struct.Struct("<48xH")
_STORE_HEADER = struct.Struct("<16xI8x")  # The store's size.

# Mark, state, attributes, what authenticated variables need, size of name, size of data, vendor.
_RECORD_HEADER = struct.Struct("<HBxI28xII16s")
_RECORD_MARK = 0x55AA
_RECORD_ALIGNMENT = 4
_ERASED = b"\xff"

_ADDED = 0x3F
_BEING_REPLACED = 0x3E  # Still holds unless its successor was completed.

_DEFAULT_ATTRIBUTES = NON_VOLATILE | BOOTSERVICE_ACCESS | RUNTIME_ACCESS


@dataclass(frozen=True)
class _Record:
    state: int
    variable: Variable
    raw: bytes


class Nvram:
    """It may be read at any time, but changed only while the machine is off."""

    def __init__(self, path):
        self.path = path

    def variables(self):
        return [record.variable for record in self._live_records()]

    def history(self):
        """Every value written since the store was last compacted, the oldest first."""
        return [record.variable for record in self._records()]

    def find(self, name, vendor=None):
        """The Variable of that name, or None. The vendor is needed only to tell two apart."""
        found = [v for v in self.variables() if v.name == name and vendor in (None, v.vendor)]
        if len(found) > 1:
            raise LookupError(f"{len(found)} vendors have a variable {name}")
        return found[0] if found else None

    def get(self, name, vendor=None):
        """The variable's bytes, or None."""
        variable = self.find(name, vendor)
        return variable.data if variable else None

    def set(self, name, data, vendor=GLOBAL_VARIABLE, attributes=_DEFAULT_ATTRIBUTES):
        text = f"{name}\0".encode("utf-16-le")
        sizes = (len(text), len(data))
        header = _RECORD_HEADER.pack(_RECORD_MARK, _ADDED, attributes, *sizes, vendor.bytes_le)
        self._rewrite([*self._all_but(name, vendor), header + text + bytes(data)])

    def patch(self, name, offset, data, vendor=None):
        """Changes some bytes of a variable that exists."""
        old = self.find(name, vendor)
        new = old.data[:offset] + bytes(data) + old.data[offset + len(data) :]
        self.set(name, new, old.vendor, old.attributes)

    def delete(self, name, vendor=GLOBAL_VARIABLE):
        self._rewrite(self._all_but(name, vendor))

    def _all_but(self, name, vendor):
        return [
            record.raw
            for record in self._live_records()
            if (record.variable.name, record.variable.vendor) != (name, vendor)
        ]

    def _live_records(self):
        records, live = list(self._records()), {}
        for state in (_BEING_REPLACED, _ADDED):
            live |= {(r.variable.name, r.variable.vendor): r for r in records if r.state == state}
        return live.values()

    def _records(self):
        image = self.path.read_bytes()
        at, end = _bounds(image)
        while at + _RECORD_HEADER.size <= end:
            mark, state, attributes, name_size, size, vendor = _RECORD_HEADER.unpack_from(image, at)
            if mark != _RECORD_MARK:
                return
            name_at = at + _RECORD_HEADER.size
            if name_at + name_size + size > end:
                at = name_at  # The power failed while this header was written.
                continue
            data_at = name_at + name_size
            name = image[name_at:data_at].decode("utf-16-le", "replace").removesuffix("\0")
            data = image[data_at : data_at + size]
            variable = Variable(name, UUID(bytes_le=vendor), attributes, data)
            raw = image[at : data_at + size]
            yield _Record(state, variable, raw)
            at += len(_aligned(raw))

    def _rewrite(self, records):
        image = bytearray(self.path.read_bytes())
        start, end = _bounds(image)
        body = b"".join(map(_aligned, records))
        if len(body) > end - start:
            raise ValueError("the variable store is full")
        image[start:end] = body.ljust(end - start, _ERASED)
        self.path.write_bytes(image)


def _bounds(image):
    (store,) = _VOLUME_HEADER_LENGTH.unpack_from(image)
    (size,) = _STORE_HEADER.unpack_from(image, store)
    return store + _STORE_HEADER.size, store + size


def _aligned(record):
    return record + _ERASED * (-len(record) % _RECORD_ALIGNMENT)
