"""The volume packer's layout, where booting the shipped volume does not reach it."""

import struct
from uuid import UUID

import pytest

from orvo.volume import sections
from orvo.volume.manifest import Manifest
from orvo.volume.volume import File, FileType, pack_volume

NAME = UUID("11111111-2222-3333-4444-555555555555")
VOLUME_HEADER_SIZE = 72


def test_sizes_beyond_24_bits_take_the_long_headers():
    data = bytes(0x1000000)
    volume = pack_volume([File.of_sections(NAME, FileType.FREEFORM, [sections.raw(data)])])

    assert sum(struct.unpack_from("<36H", volume)) & 0xFFFF == 0
    assert volume[16:32] == UUID("5473C07A-3DCB-4DCA-BD6F-1E9689E7349A").bytes_le
    header = volume[VOLUME_HEADER_SIZE:][:32]
    assert (sum(header) - header[17] - header[23]) & 0xFF == 0
    assert struct.unpack("<19xB3sxQ", header) == (1, bytes(3), 32 + 8 + len(data))
    section_header = struct.unpack_from("<II", volume, VOLUME_HEADER_SIZE + 32)
    assert section_header == (0x19FFFFFF, 8 + len(data))


def test_a_manifest_includes_another_and_knows_its_inputs(tmp_path):
    (tmp_path / "top.toml").write_text('[More]\ninclude = "more.toml"')
    (tmp_path / "more.toml").write_text(f'[Logo]\nguid = "{NAME}"\nraw = ["logo"]')
    (tmp_path / "logo").write_bytes(b"picture")

    manifest = Manifest(tmp_path / "top.toml", [tmp_path / "absent", tmp_path])

    assert [path.name for path in manifest.inputs] == ["top.toml", "more.toml", "logo"]
    assert b"\x0b\0\0\x19picture" in manifest.pack()


def test_two_files_of_one_name_are_refused():
    with pytest.raises(ValueError, match=str(NAME)):
        pack_volume([File(NAME, FileType.RAW, b"a"), File(NAME, FileType.RAW, b"b")])
