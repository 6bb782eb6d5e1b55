"""Firmware files, and the volume that holds them."""

import enum
import struct
from dataclasses import dataclass
from uuid import UUID

from orvo.volume import sections

_FILE_SYSTEM_2 = UUID("8C8CE578-8A3D-4F1C-9935-896185C32DD3")
_FILE_SYSTEM_3 = UUID("5473C07A-3DCB-4DCA-BD6F-1E9689E7349A")  # Allows large files.

# Zero vector, file system, length, signature, attributes, header length, checksum, offset of an
# extended header, reserved, revision, and a block map of one entry and its end.
_VOLUME_HEADER = struct.Struct("<16x16sQ4sIHHHxBII8x")
_VOLUME_SIGNATURE = b"_FVH"
_VOLUME_REVISION = 2
_READ_ENABLED = 0x0006
_MEMORY_MAPPED = 0x0400
_ERASED_BITS_ARE_ONES = 0x0800
_ALIGNMENT_SHIFT = 16  # The attributes hold the power of two to which a volume's start is aligned.
_VOLUME_ATTRIBUTES = _READ_ENABLED | _MEMORY_MAPPED | _ERASED_BITS_ARE_ONES
_BLOCK_SIZE = 0x1000
_ERASED = b"\xff"

# Name, header checksum, data checksum, type, attributes, size, state.
_FILE_HEADER = struct.Struct("<16sBBBB3sB")
_FILE_ALIGNMENT = 8
_MAX_SMALL_FILE = 0xFFFFFF
_LARGE_FILE = 0x01
_DATA_NOT_SUMMED = 0xAA
_STATE_DATA_VALID = 0xF8


class FileType(enum.IntEnum):
    RAW = 0x01
    FREEFORM = 0x02
    DRIVER = 0x07
    APPLICATION = 0x09
    FIRMWARE_VOLUME_IMAGE = 0x0B


@dataclass(frozen=True)
class File:
    """A firmware file. Its data is a stream of sections, unless its type is RAW."""

    guid: UUID
    kind: FileType
    data: bytes

    @classmethod
    def of_sections(cls, guid, kind, parts):
        return cls(guid, kind, sections.join(parts))

    @property
    def is_large(self):
        return _FILE_HEADER.size + len(self.data) > _MAX_SMALL_FILE

    def pack(self):
        # The sum that makes the header's bytes zero leaves out the data checksum and the state.
        header_checksum = -sum(self._header(0, 0, 0)) & 0xFF
        return self._header(header_checksum, _DATA_NOT_SUMMED, _STATE_DATA_VALID) + self.data

    def _header(self, header_checksum, data_checksum, state):
        size, attributes, extension = _FILE_HEADER.size + len(self.data), 0, b""
        if self.is_large:
            size, attributes, extension = 0, _LARGE_FILE, struct.pack("<Q", size + 8)
        fields = (header_checksum, data_checksum, self.kind, attributes, size.to_bytes(3, "little"))
        return _FILE_HEADER.pack(self.guid.bytes_le, *fields, state) + extension


def pack_volume(files, alignment=8):
    """The bytes of a volume that holds the files in this order, and that claims to start at a
    multiple of `alignment`, a power of two."""
    names = [file.guid for file in files]
    for guid in names:
        if names.count(guid) > 1:
            raise ValueError(f"two files are named {guid}")
    body = b"".join(sections.pad(file.pack(), _FILE_ALIGNMENT, _ERASED) for file in files)
    blocks = -(-(_VOLUME_HEADER.size + len(body)) // _BLOCK_SIZE)
    file_system = _FILE_SYSTEM_3 if any(file.is_large for file in files) else _FILE_SYSTEM_2

    def header(checksum):
        identity = (file_system.bytes_le, blocks * _BLOCK_SIZE, _VOLUME_SIGNATURE)
        attributes = _VOLUME_ATTRIBUTES | (alignment.bit_length() - 1) << _ALIGNMENT_SHIFT
        fields = (attributes, _VOLUME_HEADER.size, checksum, 0, _VOLUME_REVISION)
        return _VOLUME_HEADER.pack(*identity, *fields, blocks, _BLOCK_SIZE)

    checksum = -sum(word for (word,) in struct.iter_unpack("<H", header(0))) & 0xFFFF
    return sections.pad(header(checksum) + body, _BLOCK_SIZE, _ERASED)
