"""Writes NAME.bmp for each kind of BMP file into a folder, and NAME.bgrx with Pillow's reading.

Kinds that the decoder refuses go to refused/, as ImageMagick writes them.
"""

import io
import random
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image

WIDTHS = (1, 3, 10, 32)
HEIGHT = 5
FILE_HEADER_SIZE = 14
FIRST_INFO_SIZE = 40
FIFTH_INFO_SIZE = 124

noise = random.Random(1).randbytes


def written_by_pillow(mode, width):
    """Returns a file of random pixels."""
    image = Image.frombytes(mode, (width, HEIGHT), noise(width * HEIGHT * 4))
    if mode == "P":
        image.putpalette(noise(256 * 3))
    file = io.BytesIO()
    image.save(file, "BMP")
    return file.getvalue()


def indexed(depth, width, info_size):
    """Returns a file of a kind that Pillow reads but does not write. Even its padding is random."""
    rows = noise((width * depth + 31) // 32 * 4 * HEIGHT)
    info = struct.pack("<IiiHH", info_size, width, HEIGHT, 1, depth).ljust(info_size, b"\0")
    palette = noise(4 << depth)
    offset = FILE_HEADER_SIZE + len(info) + len(palette)
    return struct.pack("<2sIII", b"BM", offset + len(rows), 0, offset) + info + palette + rows


def refused_by_the_decoder(folder):
    """Writes the files that a board maker would make with ImageMagick's convert."""
    folder.mkdir(exist_ok=True)
    picture = folder / "picture.png"
    Image.frombytes("RGB", (WIDTHS[-1], HEIGHT), noise(WIDTHS[-1] * HEIGHT * 3)).save(picture)
    kinds = {
        "bit_fields": (["-alpha", "on"], "BMP"),  # Its default for 32 bits.
        "run_length": (["-colors", "200", "-compress", "RLE"], "BMP3"),
        "16_bits": (["-define", "bmp:subtype=RGB555"], "BMP"),
    }
    for kind, (options, writer) in kinds.items():
        subprocess.run(["convert", picture, *options, f"{writer}:{folder / kind}.bmp"], check=True)
    picture.unlink()


def main(folder):
    folder.mkdir(parents=True, exist_ok=True)
    refused_by_the_decoder(folder / "refused")
    for width in WIDTHS:
        files = {mode: written_by_pillow(mode, width) for mode in ("1", "L", "P", "RGB", "RGBA")}
        for depth in (1, 4):
            files[f"depth{depth}"] = indexed(depth, width, FIRST_INFO_SIZE)
        files["long_header"] = indexed(8, width, FIFTH_INFO_SIZE)
        for kind, file in files.items():
            path = folder / f"{kind}_{width}.bmp"
            path.write_bytes(file)
            pixels = Image.open(path).convert("RGB").tobytes("raw", "BGRX")
            path.with_suffix(".bgrx").write_bytes(pixels)


if __name__ == "__main__":
    main(Path(sys.argv[1]))
