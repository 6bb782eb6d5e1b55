"""Turns the list of pictures, resources/images.txt, into the code's `enum class Image`."""

import argparse
import re
import sys
from pathlib import Path

from orvo.hii.source import write_if_changed

HEADER = """\
// The ids of the pictures in the GUI image package. Generated from resources/images.txt.
#pragma once

#include <cstdint>

namespace orvo {{

enum class Image : uint16_t {{
  kNone = 0,
{members}}};

}}  // namespace orvo
"""


def meaningful_lines(path):
    """Each line that is neither blank nor a comment, after its place for a message."""
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if line.strip() and not line.lstrip().startswith("#"):
            yield f"{path}:{number}", line.strip()


def read_image_ids(path):
    """The ids by name. Exits over a line that is wrong."""
    ids = {}
    for place, line in meaningful_lines(path):
        match = re.fullmatch(r"(\d+)\s+([A-Z]\w*)", line)
        if not match or not 0 < int(match[1]) <= 0xFFFF:
            sys.exit(f"{place}: expected an id from 1 to 65535 and a Name")
        if match[2] in ids or int(match[1]) in ids.values():
            sys.exit(f"{place}: the id or the name is taken")
        ids[match[2]] = int(match[1])
    return ids


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("list", type=Path)
    parser.add_argument("header", type=Path)
    arguments = parser.parse_args()
    ids = read_image_ids(arguments.list)
    members = "".join(f"  k{name} = {number},\n" for name, number in ids.items())
    write_if_changed(arguments.header, HEADER.format(members=members).encode())


if __name__ == "__main__":
    main()
