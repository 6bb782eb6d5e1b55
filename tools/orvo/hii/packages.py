"""HII package lists and string packages, as the UEFI standard lays them out."""

import struct
from uuid import UUID

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_SIMPLE_FONTS = 0x07
PACKAGE_END = 0xDF
PACKAGE_HEADER_SIZE = 4

LANGUAGE_NAME_ID = 1

_BLOCK_END = 0x00
_BLOCK_STRING_UCS2 = 0x14
_BLOCK_SKIP2 = 0x21
_LANGUAGE_WINDOW_SIZE = 32


def ucs2z(text: str) -> bytes:
    """Returns a text in UCS-2 with its terminator."""
    return (text + "\0").encode("utf-16-le")


def package(kind: int, body: bytes) -> bytes:
    """Returns a package: 24 bits of length, its type and the body."""
    return (PACKAGE_HEADER_SIZE + len(body)).to_bytes(3, "little") + bytes([kind]) + body


def string_package(language: str, texts: dict[int, str]) -> bytes:
    """Returns one language's package; ids without a text are skipped over."""
    blocks = bytearray()
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            blocks += struct.pack("<BH", _BLOCK_SKIP2, string_id - next_id)
        blocks += bytes([_BLOCK_STRING_UCS2]) + ucs2z(text)
        next_id = string_id + 1
    blocks.append(_BLOCK_END)

    tail = bytes(_LANGUAGE_WINDOW_SIZE) + struct.pack("<H", LANGUAGE_NAME_ID)
    tail += language.encode("ascii") + b"\0"
    header_size = PACKAGE_HEADER_SIZE + struct.calcsize("<II") + len(tail)
    return package(PACKAGE_STRINGS, struct.pack("<II", header_size, header_size) + tail + blocks)


def package_list(guid: UUID, packages: list[bytes]) -> bytes:
    """Returns a package list with its end package."""
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return guid.bytes_le + struct.pack("<I", struct.calcsize("<16sI") + len(body)) + body
