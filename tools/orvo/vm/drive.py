"""Disk images with one FAT file system, made and read with mtools."""

import os
import struct
import subprocess
import tempfile
import zlib
from pathlib import Path, PurePosixPath
from uuid import UUID, uuid4

SECTOR_SIZE = 512
MIB = 1 << 20

_PARTITION_START = MIB // SECTOR_SIZE
_SYSTEM_PARTITION = UUID("C12A7328-F81F-11D2-BA4B-00A0C93EC93B")

_GPT_HEADER = struct.Struct("<8sIII4xQQQQ16sQIII")
_GPT_ENTRY = struct.Struct("<16s16sQQ8x72s")
_GPT_SIGNATURE = b"EFI PART"
_GPT_REVISION = 0x10000
_GPT_ENTRIES = 128
_GPT_TABLE_SECTORS = _GPT_ENTRIES * _GPT_ENTRY.size // SECTOR_SIZE
_PROTECTIVE_MBR = struct.Struct("<446x4xB3xII48x2s")
_PROTECTIVE_TYPE = 0xEE


class Drive:
    """An image with a GPT and one partition. Paths in it are written as "EFI/BOOT/BOOTX64.EFI".

    Its files may be read while the machine runs, but changed only while it is off.
    """

    def __init__(self, path):
        self.path = Path(path)

    @classmethod
    def create(cls, path, files=None, size=64 * MIB, label="ORVO"):
        """`files` maps each path to its bytes, or to the Path of a file to copy."""
        drive = cls(path)
        sectors = size // SECTOR_SIZE - 2 * _PARTITION_START
        _write_partition_table(drive.path, size, sectors)
        drive._mtools("mformat", "-T", sectors, "-h", 64, "-s", 32, "-v", label, "::")
        for name, content in (files or {}).items():
            drive.write(name, content)
        return drive

    @property
    def partition(self):
        """The partition's GUID, first sector and count of sectors, as a device path names it."""
        with open(self.path, "rb") as image:
            image.seek(2 * SECTOR_SIZE)
            _, guid, first, last, _ = _GPT_ENTRY.unpack(image.read(_GPT_ENTRY.size))
        return UUID(bytes_le=guid), first, last - first + 1

    def write(self, name, content):
        """Makes the folders on the way too."""
        for folder in reversed(PurePosixPath(name).parents[:-1]):
            self._mtools("mmd", "-D", "s", f"::/{folder}", check=False)
        data = content.read_bytes() if isinstance(content, Path) else content
        with tempfile.NamedTemporaryFile(buffering=0) as source:
            source.write(data)
            self._mtools("mcopy", "-o", source.name, f"::/{name}")

    def read(self, name):
        return self._mtools("mtype", f"::/{name}")

    def files(self):
        """The paths of all files, in all folders."""
        listing = self._mtools("mdir", "-/", "-b", "-a", "::", check=False).decode().splitlines()
        return sorted(line.removeprefix("::/") for line in listing if not line.endswith("/"))

    def _mtools(self, tool, *arguments, check=True):
        image = f"{self.path}@@{_PARTITION_START * SECTOR_SIZE}"
        done = subprocess.run(
            [tool, "-i", image, *map(str, arguments)],
            stdin=subprocess.DEVNULL,
            capture_output=True,
            env=os.environ | {"LC_ALL": "C.UTF-8"},
        )
        if check and done.returncode != 0:
            raise OSError(f"{tool} on {self.path.name}: {done.stderr.decode().strip()}")
        return done.stdout


def _write_partition_table(path, size, partition_sectors):
    last_sector, disk_guid = size // SECTOR_SIZE - 1, uuid4()
    extent = (_PARTITION_START, _PARTITION_START + partition_sectors - 1)
    name = "System".encode("utf-16-le")
    table = _GPT_ENTRY.pack(_SYSTEM_PARTITION.bytes_le, uuid4().bytes_le, *extent, name)
    table = table.ljust(_GPT_TABLE_SECTORS * SECTOR_SIZE, b"\0")
    backup_table_at = last_sector - _GPT_TABLE_SECTORS

    def header(own, other, table_at, checksum=None):
        fields = (_GPT_SIGNATURE, _GPT_REVISION, _GPT_HEADER.size, checksum or 0, own, other)
        usable = (2 + _GPT_TABLE_SECTORS, backup_table_at - 1)
        entries = (table_at, _GPT_ENTRIES, _GPT_ENTRY.size, zlib.crc32(table))
        data = _GPT_HEADER.pack(*fields, *usable, disk_guid.bytes_le, *entries)
        return header(own, other, table_at, zlib.crc32(data)) if checksum is None else data

    contents = {
        0: _PROTECTIVE_MBR.pack(_PROTECTIVE_TYPE, 1, last_sector, b"\x55\xaa"),
        1: header(1, last_sector, 2),
        2: table,
        backup_table_at: table,
        last_sector: header(last_sector, 1, backup_table_at),
    }
    with open(path, "wb") as image:
        image.truncate(size)
        for sector, data in contents.items():
            image.seek(sector * SECTOR_SIZE)
            image.write(data)
