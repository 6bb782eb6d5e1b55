"""Renders an SVG file at its own size, over black, as a BMP file of 24 bits to the pixel."""

import argparse
import io
import subprocess
from pathlib import Path

from PIL import Image


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("bitmap", type=Path)
    arguments = parser.parse_args()

    png = subprocess.check_output(["rsvg-convert", "--background-color=black", arguments.source])
    arguments.bitmap.parent.mkdir(parents=True, exist_ok=True)
    Image.open(io.BytesIO(png)).convert("RGB").save(arguments.bitmap, "BMP")


if __name__ == "__main__":
    main()
