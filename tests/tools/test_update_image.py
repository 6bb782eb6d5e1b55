"""The update image's layout, as a tool of another maker reads it: UEFIExtract finds no fault."""

import itertools
import struct
import subprocess
from uuid import UUID

import pytest

from orvo.update.image import ENCAPSULATIONS, updater_volume
from orvo.volume import sections
from orvo.volume.volume import File, FileType, pack_volume

# The headers of an x86-64 EFI driver with no sections: DOS, PE and an optional header of PE32+.
_DOS_HEADER = struct.Struct("<2s58xI")
_PE_HEADERS = struct.Struct("<4sHHIIIHHH238x")
PROGRAM = _DOS_HEADER.pack(b"MZ", _DOS_HEADER.size) + _PE_HEADERS.pack(
    b"PE\0\0", 0x8664, 0, 0, 0, 0, 240, 0x2022, 0x20B
)

# What it says of every image that is not a whole flash part of a board, or that has a header.
INFORMATIONAL = {
    "parse: not a single Volume Top File is found, the image may be corrupted",
    "parseCapsule: Aptio capsule signature may become invalid after image modifications",
}

# As the command line gives them.
EVERY_WRAPPING = [[], *([name] for name in ENCAPSULATIONS)]
EVERY_WRAPPING += [list(pair) for pair in itertools.permutations(ENCAPSULATIONS, 2)]


def faults_seen(tmp_path, image):
    """What UEFIExtract reports of the image, but for what it says of every such image."""
    (tmp_path / "image.bin").write_bytes(image)
    command = ["UEFIExtract", "image.bin", "report"]
    report = subprocess.run(command, cwd=tmp_path, capture_output=True, text=True, check=True)
    assert (tmp_path / "image.bin.report.txt").read_text().count("PE32 image section") == 1
    return set(report.stdout.splitlines()) - INFORMATIONAL


@pytest.mark.parametrize("encapsulations", EVERY_WRAPPING, ids="+".join)
def test_each_encapsulation_keeps_the_drivers_volume_where_it_claims_to_be(
    tmp_path, encapsulations
):
    board = pack_volume(
        [File.of_sections(UUID(int=1), FileType.FREEFORM, [sections.raw(b"board")])]
    )
    assert faults_seen(tmp_path, board + updater_volume(PROGRAM, encapsulations)) == set()
