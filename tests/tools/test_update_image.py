"""The update image's layout, as a tool of another maker reads it: UEFIExtract finds no fault."""

import itertools
import struct
from uuid import UUID

import pytest

from orvo.update.image import ENCAPSULATIONS, updater_volume
from orvo.volume import extract, sections
from orvo.volume.volume import File, FileType, pack_volume

# The headers of an x86-64 EFI driver with no sections: DOS, PE and an optional header of PE32+.
_DOS_HEADER = struct.Struct("<2s58xI")
_PE_HEADERS = struct.Struct("<4sHHIIIHHH238x")
PROGRAM = _DOS_HEADER.pack(b"MZ", _DOS_HEADER.size) + _PE_HEADERS.pack(
    b"PE\0\0", 0x8664, 0, 0, 0, 0, 240, 0x2022, 0x20B
)

# As the command line gives them.
EVERY_WRAPPING = [[], *([name] for name in ENCAPSULATIONS)]
EVERY_WRAPPING += [list(pair) for pair in itertools.permutations(ENCAPSULATIONS, 2)]


@pytest.mark.parametrize("encapsulations", EVERY_WRAPPING, ids="+".join)
def test_each_encapsulation_keeps_the_drivers_volume_where_it_claims_to_be(
    tmp_path, encapsulations
):
    board = pack_volume(
        [File.of_sections(UUID(int=1), FileType.FREEFORM, [sections.raw(b"board")])]
    )
    faults, text = extract.report(tmp_path, board + updater_volume(PROGRAM, encapsulations))
    assert faults == set()
    assert text.count("PE32 image section") == 1
