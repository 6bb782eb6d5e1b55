"""Compiles a folder of strings files into an HII package list and the header of their ids."""

import argparse
from pathlib import Path
from uuid import UUID

from orvo.hii import packages
from orvo.hii.source import constant_name, run_compiler, write_if_changed
from orvo.hii.string_table import StringTable

DRIVER_PACKAGE_LIST_GUID = UUID("5B1F7C42-9D0E-4A63-8E27-C4A90D63F1B8")


def render_header(table: StringTable) -> str:
    """Returns the C++ header that names each string id."""
    values = "".join(f"  {constant_name(name)} = {value},\n" for name, value in table.ids.items())
    return (
        "// The ids of the driver's own strings. Generated from resources/strings; do not edit.\n"
        "#pragma once\n\n#include <cstdint>\n\nnamespace orvo {\n\n"
        f"enum class Text : uint16_t {{\n{values}}};\n\n}}  // namespace orvo\n"
    )


def main() -> None:
    """Runs the command."""
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="holds one LANGUAGE.strings for each language")
    parser.add_argument("--package-list", type=Path, required=True)
    parser.add_argument("--header", type=Path, required=True)
    arguments = parser.parse_args()

    table = StringTable.load(arguments.folder)
    package_list = packages.package_list(DRIVER_PACKAGE_LIST_GUID, table.packages())
    write_if_changed(arguments.package_list, package_list)
    write_if_changed(arguments.header, render_header(table))


if __name__ == "__main__":
    run_compiler(main)
