"""Packs an update image of the firmware as it is built now, and signs it."""

import argparse
from pathlib import Path

from orvo.update.image import ENCAPSULATIONS, UpdateImage


def main():
    usual = UpdateImage()
    parser = argparse.ArgumentParser("orvo.update", description=__doc__)
    parser.add_argument("file", type=Path)
    parser.add_argument("--model", default=usual.model)
    parser.add_argument("--version", default=usual.version, help="four digits")
    parser.add_argument("--date", default=usual.date, metavar="MM/DD/YYYY")
    parser.add_argument(
        "--encapsulations",
        nargs="*",
        choices=ENCAPSULATIONS,
        default=usual.encapsulations,
        help="the sections around the flash driver's volume, from the outside in",
    )
    options = parser.parse_args()
    image = UpdateImage(options.model, options.version, options.date, options.encapsulations)
    options.file.write_bytes(image.pack())


if __name__ == "__main__":
    main()
