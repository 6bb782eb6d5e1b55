"""Packs the firmware volume that a manifest describes."""

import argparse
import sys
from pathlib import Path

from orvo.volume.manifest import Manifest


def main():
    parser = argparse.ArgumentParser("orvo.volume", description=__doc__)
    parser.add_argument("manifest", type=Path)
    parser.add_argument("volume", type=Path)
    parser.add_argument("--search", type=Path, nargs="+", required=True, metavar="FOLDER")
    parser.add_argument("--depfile", type=Path, help="lists the inputs, for the build system")
    options = parser.parse_args()
    try:
        manifest = Manifest(options.manifest, options.search)
        options.volume.write_bytes(manifest.pack())
    except (ValueError, OSError) as error:
        sys.exit(f"{options.manifest}: {error}")
    if options.depfile:
        names = [str(path).replace(" ", "\\ ") for path in (options.volume, *manifest.inputs)]
        options.depfile.write_text(f"{names[0]}: {' '.join(names[1:])}\n")


if __name__ == "__main__":
    main()
