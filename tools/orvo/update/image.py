"""An update image: a signed capsule header, and the whole content of the flash part.

The content starts with the board's volume. The next holds a nested one, in encapsulating sections,
with the flash driver. refboard/flash/update_image.cc reads the header.
"""

import functools
import struct
import subprocess
from dataclasses import dataclass
from uuid import UUID

from orvo.build import FIRMWARE
from orvo.vm import firmware
from orvo.volume import sections
from orvo.volume.sections import Compression
from orvo.volume.volume import File, FileType, pack_volume

FLASH_SIZE = 16 << 20
HEADER_SIZE = 4096

# Each wraps a list of sections in one.
ENCAPSULATIONS = {
    "stored": functools.partial(sections.compressed, Compression.STORED),
    "uefi": functools.partial(sections.compressed, Compression.UEFI),
    "lzma": functools.partial(sections.compressed, Compression.LZMA),
    "guid-lzma": sections.guid_defined_lzma,
}

_PRIVATE_KEY = FIRMWARE.path / "keys" / "update_key.pem"
_CAPSULE = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")
_UPDATER_FILE = UUID("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A")
_NESTED_VOLUME_FILE = UUID("3F6C0A92-58D1-4E7B-A4C3-9B20E61D7F45")

# GUID, header size, flags, file size, offset of the content, model, the version's halves, date.
_HEADER = struct.Struct("<16sIIIH2x32s4s4s12s")
_PERSIST_ACROSS_RESET = 0x10000
_SIGNATURE_SIZE = 256
_VOLUME_ALIGNMENT = 8
_ERASED = b"\xff"


@dataclass(frozen=True)
class UpdateImage:
    """`encapsulations` are names in ENCAPSULATIONS, from the outside in."""

    model: str = "KR7 B900-PRO2 SERIES"
    version: str = "4207"
    date: str = "12/07/2018"
    encapsulations: tuple[str, ...] = ("lzma",)

    @property
    def file_name(self):
        return f"{self.model.replace(' ', '-')}-ORVO-{self.version}.CAP"

    @functools.cached_property
    def content(self):
        """What the flash part holds after the update."""
        firmware.build_volume()
        volumes = firmware.VOLUME.read_bytes() + self._updater_volume()
        if len(volumes) > FLASH_SIZE:
            raise ValueError("the volumes do not fit into the flash part")
        return volumes.ljust(FLASH_SIZE, _ERASED)

    def pack(self):
        """The file, signed with the key of the firmware's build tree."""
        sizes = (HEADER_SIZE, _PERSIST_ACROSS_RESET, HEADER_SIZE + FLASH_SIZE, HEADER_SIZE)
        texts = (self.model, self.version[:2], self.version[2:], self.date)
        fields = _HEADER.pack(_CAPSULE.bytes_le, *sizes, *(text.encode("ascii") for text in texts))
        fields = fields.ljust(HEADER_SIZE - _SIGNATURE_SIZE, b"\0")
        return fields + _sign(fields + self.content) + self.content

    def _updater_volume(self):
        return updater_volume(firmware.image("updater").read_bytes(), self.encapsulations)


def updater_volume(program, encapsulations):
    """The volume whose one file holds, in the encapsulations, the volume of the flash driver."""
    updater = File.of_sections(_UPDATER_FILE, FileType.DRIVER, [sections.pe32(program)])
    # A stored section's data begin 9 bytes into it, and the sections in them lie at multiples of 4
    # from there: a volume right inside one can be aligned to no more than a byte.
    alignment = 1 if list(encapsulations[-1:]) == ["stored"] else _VOLUME_ALIGNMENT
    parts = sections.aligned_volume_image(pack_volume([updater], alignment), alignment)
    for name in reversed(encapsulations):
        parts = [ENCAPSULATIONS[name](parts)]
    return pack_volume(
        [File.of_sections(_NESTED_VOLUME_FILE, FileType.FIRMWARE_VOLUME_IMAGE, parts)]
    )


def _sign(data):
    command = ["openssl", "dgst", "-sha256", "-sign", _PRIVATE_KEY]
    return subprocess.run(command, input=data, stdout=subprocess.PIPE, check=True).stdout
