"""The content of the StdDefaults variable: an NVRAM store image of the settings' defaults."""

import struct
from typing import Iterable

from orvo.forms.storage import NON_VOLATILE, Store
from orvo.hii.source import CompileError

_HEADER = struct.Struct("<4sH3sB")
_SIGNATURE = b"NVAR"
_NO_NEXT_RECORD = b"\xFF\xFF\xFF"
_VALID_WITH_ASCII_NAME_AND_GUID = 0x80 | 0x02 | 0x04
# A size of 0xFFFF is that of an erased record, which ends the walk over the image.
_LARGEST_RECORD = 0xFFFE


def _record(store: Store) -> bytes:
    body = store.guid.bytes_le + store.name.encode("ascii") + b"\0" + store.defaults
    size = _HEADER.size + len(body)
    if size > _LARGEST_RECORD:
        message = f"{store.symbol} takes {size} bytes of the defaults image, where a variable has"
        raise CompileError(store.place, f"{message} at most {_LARGEST_RECORD}")
    return _HEADER.pack(_SIGNATURE, size, _NO_NEXT_RECORD, _VALID_WITH_ASCII_NAME_AND_GUID) + body


def build_defaults_image(stores: Iterable[Store]) -> bytes:
    """Returns a record for each non-volatile variable that the formset's driver owns."""
    records = [
        _record(store)
        for store in stores
        if store.attributes & NON_VOLATILE and store.name and store.defaults and not store.external
    ]
    # An erased header ends the walk; no record needs the GUID table that would follow.
    return b"".join(records) + b"\xFF" * _HEADER.size
