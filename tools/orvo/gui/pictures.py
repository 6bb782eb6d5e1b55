"""Renders the pictures of resources/images.txt, and packs them for the board's image protocol.

The picture `FanFrame` is the drawing fan_frame.svg, unless recipes.txt beside it has a line for it:

    FanFrame3  fan_blades  rotate=30                 # another drawing of the folder, turned
    Chevron    icon:chevron-right  size=16  color=#B4BFCB   # one of the Bootstrap icons

`size` is WIDTH or WIDTHxHEIGHT, and `color` is what the drawing's `currentColor` stands for.

The package is a 32-bit count, then for each picture its id, offset and size in 32 bits each, then
the PNG files.
"""

import argparse
import base64
import io
import re
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

from orvo.gui.image_ids import meaningful_lines, read_image_ids

ICONS = Path("/usr/share/bootstrap-icons/svg")
ICON_PREFIX = "icon:"


@dataclass(frozen=True)
class Recipe:
    """How one picture is made from a drawing."""

    source: str
    size: str = ""
    color: str = "#FFFFFF"
    rotate: str = ""


def read_recipes(path):
    recipes = {}
    for place, line in meaningful_lines(path):
        try:
            name, source, *settings = line.split()
            recipes[name] = Recipe(source, **dict(setting.split("=") for setting in settings))
        except (TypeError, ValueError):
            sys.exit(f"{place}: expected a name, a drawing, and size=, color= or rotate=")
    return recipes


def snake_case(name):
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).lower()


def styled(drawing, recipe):
    """The drawing with its content coloured, and turned about the middle of its view box."""
    root = re.search(r"<svg\b[^>]*>", drawing)
    group = f'<g color="{recipe.color}"'
    if recipe.rotate:
        left, top, width, height = map(float, re.search(r'viewBox="(.*?)"', root[0])[1].split())
        group += f' transform="rotate({recipe.rotate} {left + width / 2} {top + height / 2})"'
    content, closing, rest = drawing[root.end() :].rpartition("</svg>")
    return f"{drawing[:root.end()]}{group}>{content}</g>{closing}{rest}"


def render(recipe, folder):
    """The picture as a PNG file, without an alpha channel if it needs none."""
    if recipe.source.startswith(ICON_PREFIX):
        path = ICONS / f"{recipe.source.removeprefix(ICON_PREFIX)}.svg"
    else:
        path = folder / f"{recipe.source}.svg"
    if not path.exists():
        sys.exit(f"{path} is missing")
    command = ["rsvg-convert"]
    if recipe.size:
        width, _, height = recipe.size.partition("x")
        command += ["--width", width, "--height", height or width]
    # Read from its input, the renderer finds no file that the drawing refers to.
    drawing = re.sub(
        r'href="([\w./]+\.svg)#', lambda m: inlined(path.parent / m[1]), path.read_text()
    )
    drawing = styled(drawing, recipe).encode()
    png = subprocess.run(command, input=drawing, stdout=subprocess.PIPE, check=True).stdout

    picture = Image.open(io.BytesIO(png)).convert("RGBA")
    if picture.getchannel("A").getextrema()[0] == 0xFF:
        picture = picture.convert("RGB")
    file = io.BytesIO()
    picture.save(file, "PNG", optimize=True)
    return file.getvalue()


def inlined(path):
    return f'href="data:image/svg+xml;base64,{base64.b64encode(path.read_bytes()).decode()}#'


def pack(pictures):
    """The package of the PNG files, which are given by id."""
    entry = struct.Struct("<III")
    index = struct.pack("<I", len(pictures))
    offset = len(index) + entry.size * len(pictures)
    for number, png in pictures.items():
        index += entry.pack(number, offset, len(png))
        offset += len(png)
    return index + b"".join(pictures.values())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("list", type=Path)
    parser.add_argument("drawings", type=Path)
    parser.add_argument("package", type=Path)
    parser.add_argument("--pngs", type=Path, help="a folder to leave each picture in, to look at")
    arguments = parser.parse_args()

    ids = read_image_ids(arguments.list)
    recipes = read_recipes(arguments.drawings / "recipes.txt")
    if unlisted := recipes.keys() - ids.keys():
        sys.exit(f"{arguments.list} has no id for {', '.join(sorted(unlisted))}")
    wanted = [recipes.get(name, Recipe(snake_case(name))) for name in ids]
    with ThreadPoolExecutor() as pool:
        pngs = list(pool.map(lambda recipe: render(recipe, arguments.drawings), wanted))

    arguments.package.write_bytes(pack(dict(zip(ids.values(), pngs))))
    if arguments.pngs:
        arguments.pngs.mkdir(exist_ok=True)
        for name, png in zip(ids, pngs):
            (arguments.pngs / f"{snake_case(name)}.png").write_bytes(png)


if __name__ == "__main__":
    main()
