"""The files that a machine starts from: Debian's VM firmware, and what our build makes."""

import functools
from pathlib import Path

from orvo.build import FIRMWARE
from orvo.paths import ROOT
from orvo.volume.manifest import Manifest

PLATFORM_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
PLATFORM_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")

IMAGES = FIRMWARE.path / "images"
LOADER = IMAGES / "loader.efi"
VOLUME = IMAGES / "orvo.fv"

# What a disk boots when no boot option says otherwise.
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"

# Names in the volume's manifest.
BOARD_DRIVER = "ReferenceBoard"
SETUP_DRIVER = "OrvoSetup"


@functools.cache
def build_volume():
    FIRMWARE.build("volume", quiet=True)


@functools.cache
def image(name):
    """The Path of a test program or driver, tests/programs/NAME, brought up to date."""
    path = IMAGES / f"{name}.efi"
    FIRMWARE.build(path, quiet=True)
    return path


def manifest():
    """The Manifest of the shipped volume."""
    build_volume()
    return Manifest(ROOT / "refboard" / "volume.toml", [FIRMWARE.path, ROOT])
