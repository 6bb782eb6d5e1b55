"""Compiles a .forms source into its package list, setup data and defaults, and their header."""

import argparse
from pathlib import Path

from orvo.forms.defaults_image import build_defaults_image
from orvo.forms.formset import compile_source
from orvo.forms.header import render_header
from orvo.forms.setup_data import build_setup_data
from orvo.hii.source import run_compiler, write_if_changed


def main() -> None:
    """Runs the command."""
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source", type=Path)
    parser.add_argument("--namespace", required=True, help="of everything in the header")
    parser.add_argument("--header", type=Path, required=True)
    parser.add_argument("--setup-data", type=Path, help="also write the blob as a file")
    parser.add_argument("--depfile", type=Path, help="list the files read, for the build")
    arguments = parser.parse_args()

    formset = compile_source(arguments.source)
    images = {
        "kPackageList": formset.package_list(),
        "kSetupData": build_setup_data(formset),
        "kStandardDefaults": build_defaults_image(formset.symbols.stores.values()),
    }
    write_if_changed(arguments.header, render_header(formset, arguments.namespace, images))
    if arguments.setup_data:
        write_if_changed(arguments.setup_data, images["kSetupData"])
    if arguments.depfile:
        # A folder's time changes when a translation is added to it.
        paths = {*formset.files, *(path.parent for path in formset.symbols.strings.files)}
        names = " ".join(sorted(str(path.resolve()).replace(" ", "\\ ") for path in paths))
        arguments.depfile.write_text(f"{arguments.header}: {names}\n")


if __name__ == "__main__":
    run_compiler(main)
