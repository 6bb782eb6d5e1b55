"""The sections that a firmware file is made of. Each function returns a whole section's bytes."""

import enum
import struct
from uuid import UUID

from orvo.volume.compression import compress_lzma, compress_uefi

_MAX_SHORT_SIZE = 0xFFFFFE
_LARGE_SIZE_MARK = 0xFFFFFF
_ALIGNMENT = 4

# The definition, the offset of the data and the attributes.
_GUID_DEFINED_HEADER = struct.Struct("<16sHH")
_LZMA_DEFINITION = UUID("EE4E5898-3914-4259-9D6E-DC7BD79403CF")
_PROCESSING_REQUIRED = 0x01


class SectionType(enum.IntEnum):
    COMPRESSION = 0x01
    GUID_DEFINED = 0x02
    PE32 = 0x10
    DXE_DEPEX = 0x13
    USER_INTERFACE = 0x15
    FIRMWARE_VOLUME_IMAGE = 0x17
    FREEFORM_SUBTYPE_GUID = 0x18
    RAW = 0x19


class Compression(enum.IntEnum):
    STORED = 0
    UEFI = 1
    LZMA = 2


class _DepexOpcode(enum.IntEnum):
    PUSH = 0x02
    AND = 0x03
    TRUE = 0x06
    END = 0x08


def pad(data, alignment, fill=b"\0"):
    return data + fill * (-len(data) % alignment)


def section(kind, body):
    size = 4 + len(body)
    if size <= _MAX_SHORT_SIZE:
        return struct.pack("<I", kind << 24 | size) + body
    return struct.pack("<II", kind << 24 | _LARGE_SIZE_MARK, 8 + len(body)) + body


def join(sections):
    """The stream of sections that a file or an encapsulating section holds."""
    stream = b""
    for data in sections:
        stream = pad(stream, _ALIGNMENT) + data
    return stream


def pe32(image):
    return section(SectionType.PE32, image)


def raw(data):
    return section(SectionType.RAW, data)


def freeform(subtype, data):
    return section(SectionType.FREEFORM_SUBTYPE_GUID, subtype.bytes_le + data)


def user_interface(name):
    return section(SectionType.USER_INTERFACE, f"{name}\0".encode("utf-16-le"))


def volume_image(volume):
    return section(SectionType.FIRMWARE_VOLUME_IMAGE, volume)


def aligned_volume_image(volume, alignment):
    """The sections that put the volume at a multiple of `alignment` from where they start: an empty
    raw section as a pad where one is needed, then the volume's."""
    image = volume_image(volume)
    pad_size = -(len(image) - len(volume)) % alignment
    return [raw(bytes(pad_size - 4)), image] if pad_size else [image]


def compressed(compression, parts):
    stream = join(parts)
    encoders = {Compression.UEFI: compress_uefi, Compression.LZMA: compress_lzma}
    data = encoders.get(compression, bytes)(stream)
    return section(SectionType.COMPRESSION, struct.pack("<IB", len(stream), compression) + data)


def guid_defined_lzma(parts):
    """For the firmware's own extractor. It must come to less than 16 MiB."""
    data_offset = 4 + _GUID_DEFINED_HEADER.size
    header = _GUID_DEFINED_HEADER.pack(_LZMA_DEFINITION.bytes_le, data_offset, _PROCESSING_REQUIRED)
    return section(SectionType.GUID_DEFINED, header + compress_lzma(join(parts)))


def depex(protocols):
    """Holds a driver back until all the protocols are installed."""
    code = bytes([_DepexOpcode.TRUE])
    for guid in protocols:
        code += bytes([_DepexOpcode.PUSH]) + guid.bytes_le + bytes([_DepexOpcode.AND])
    return section(SectionType.DXE_DEPEX, code + bytes([_DepexOpcode.END]))
