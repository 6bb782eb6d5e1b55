"""Converts a program linked with platform/runtime/freestanding/image.ld into a UEFI (PE32+) image.

The loaded segments become sections at their own addresses and the ELF relocations become base
relocations. An HII package list, if given, becomes the image's resource of type "HII", which the
firmware publishes on the image's handle.
"""

import argparse
import itertools
import struct
import sys
from dataclasses import dataclass
from pathlib import Path

PAGE_SIZE = 0x1000
FILE_ALIGNMENT = 0x200
HEADERS_SIZE = 0x400

PT_LOAD = 1
PF_X, PF_W, PF_R = 1, 2, 4
R_X86_64_RELATIVE = 8

SUBSYSTEMS = {"application": 10, "driver": 11}
MACHINE_X64 = 0x8664
EXECUTABLE_AND_LARGE_ADDRESS_AWARE = 0x0022
PE32_PLUS = 0x20B
NX_COMPATIBLE = 0x0100
DIRECTORY_COUNT = 16
DIRECTORY_INDEXES = {".rsrc": 2, ".reloc": 5}
RELOCATION_PADDING = 0x0000
RELOCATION_DIR64 = 0xA000
RESOURCE_INDIRECT = 0x80000000

SEGMENT_NAMES = {PF_R | PF_X: ".text", PF_R: ".rdata", PF_R | PF_W: ".data"}
SECTION_CHARACTERISTICS = {
    ".text": 0x60000020,  # code: read, execute
    ".rdata": 0x40000040,  # data: read
    ".data": 0xC0000040,  # data: read, write
    ".rsrc": 0x40000040,
    ".reloc": 0x42000040,  # data: read, discardable
}


@dataclass
class Section:
    """A section of the image; memory beyond `data`, up to `size`, is filled with zeros."""

    name: str
    address: int
    size: int
    data: bytearray


def align(value, alignment):
    """Rounds `value` up to a multiple of `alignment`."""
    return -(-value // alignment) * alignment


def read_elf(elf):
    """Returns the entry point, the sections and the (address, target) pair of each relocation."""
    entry, table = struct.unpack_from("<QQ", elf, 24)
    entry_size, count = struct.unpack_from("<HH", elf, 54)
    sections, relocations = [], []
    for at in range(table, table + count * entry_size, entry_size):
        kind, flags, offset, address, _, file_size, size = struct.unpack_from("<IIQQQQQ", elf, at)
        if kind != PT_LOAD or size == 0:
            continue
        data = bytearray(elf[offset : offset + file_size])
        if flags in SEGMENT_NAMES:
            sections.append(Section(SEGMENT_NAMES[flags], address, size, data))
            continue
        for place, info, target in struct.iter_unpack("<QQQ", data):
            if info != R_X86_64_RELATIVE:
                sys.exit(f"the relocation at {place:#x} needs a dynamic linker")
            relocations.append((place, target))
    return entry, sections, sorted(relocations)


def store_targets(sections, relocations):
    """Writes each pointer's value for a base of 0: ELF keeps it aside, PE in place."""
    for place, target in relocations:
        section = next(s for s in sections if s.address <= place < s.address + len(s.data))
        struct.pack_into("<Q", section.data, place - section.address, target)


def base_relocations(relocations):
    """Returns the relocation table: one block for each page that holds pointers."""
    table = b""
    for page, group in itertools.groupby(relocations, lambda pair: pair[0] // PAGE_SIZE):
        entries = [RELOCATION_DIR64 | place % PAGE_SIZE for place, _ in group]
        entries += [RELOCATION_PADDING] * (len(entries) % 2)
        table += struct.pack(
            f"<II{len(entries)}H", page * PAGE_SIZE, 8 + 2 * len(entries), *entries
        )
    # Loaders may take an image without a table for one that cannot be moved.
    return table or struct.pack("<IIHH", PAGE_SIZE, 12, RELOCATION_PADDING, RELOCATION_PADDING)


def hii_resource(package_list, address):
    """Returns a resource tree (type, name, language) whose one leaf is the package list."""
    names, languages, leaf, type_name, data = 24, 48, 72, 88, 96
    directory = struct.Struct("<12xHHII")  # the counts of named and numbered entries; one entry
    return (
        directory.pack(1, 0, RESOURCE_INDIRECT | type_name, RESOURCE_INDIRECT | names)
        + directory.pack(0, 1, 1, RESOURCE_INDIRECT | languages)
        + directory.pack(0, 1, 0, leaf)
        + struct.pack("<II8x", address + data, len(package_list))
        + struct.pack("<H6s", 3, "HII".encode("utf-16-le"))
        + package_list
    )


def end_of(sections):
    """Returns the first page boundary behind the sections."""
    return align(sections[-1].address + sections[-1].size, PAGE_SIZE)


def optional_header(entry, sections, subsystem):
    """Returns the PE32+ optional header with its data directories."""
    directories = [(0, 0)] * DIRECTORY_COUNT
    for section in sections:
        if section.name in DIRECTORY_INDEXES:
            directories[DIRECTORY_INDEXES[section.name]] = (section.address, section.size)
    code, *data = (align(len(section.data), FILE_ALIGNMENT) for section in sections)
    return (
        struct.pack("<H2xII4xII", PE32_PLUS, code, sum(data), entry, sections[0].address)
        + struct.pack("<8xII16xII4x", PAGE_SIZE, FILE_ALIGNMENT, end_of(sections), HEADERS_SIZE)
        + struct.pack("<HH36xI", subsystem, NX_COMPATIBLE, DIRECTORY_COUNT)
        + b"".join(struct.pack("<II", *directory) for directory in directories)
    )


def write_pe(entry, sections, subsystem):
    """Returns the image file."""
    optional = optional_header(entry, sections, subsystem)
    headers = struct.pack("<2s58xI4s", b"MZ", 64, b"PE")
    headers += struct.pack(
        "<HH12xHH", MACHINE_X64, len(sections), len(optional), EXECUTABLE_AND_LARGE_ADDRESS_AWARE
    )
    headers += optional
    body = b""
    for section in sections:
        data = section.data.ljust(align(len(section.data), FILE_ALIGNMENT), b"\0")
        headers += struct.pack("<8sII", section.name.encode(), section.size, section.address)
        headers += struct.pack("<II", len(data), HEADERS_SIZE + len(body) if data else 0)
        headers += struct.pack("<12xI", SECTION_CHARACTERISTICS[section.name])
        body += data
    return headers.ljust(HEADERS_SIZE, b"\0") + body


def convert(elf, kind, package_list=None):
    """Returns the UEFI image of the ELF file's bytes."""
    entry, sections, relocations = read_elf(elf)
    store_targets(sections, relocations)

    def append(name, data):
        sections.append(Section(name, end_of(sections), len(data), bytearray(data)))

    if package_list is not None:
        append(".rsrc", hii_resource(package_list, end_of(sections)))
    append(".reloc", base_relocations(relocations))
    return write_pe(entry, sections, SUBSYSTEMS[kind])


def main():
    """Converts the file named on the command line."""
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--kind", choices=SUBSYSTEMS, required=True)
    parser.add_argument("--hii", type=Path, help="an HII package list")
    parser.add_argument("elf", type=Path)
    parser.add_argument("image", type=Path)
    args = parser.parse_args()
    package_list = args.hii.read_bytes() if args.hii else None
    args.image.write_bytes(convert(args.elf.read_bytes(), args.kind, package_list))


if __name__ == "__main__":
    main()
