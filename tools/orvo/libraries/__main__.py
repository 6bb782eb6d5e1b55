"""Fetches and compiles the libraries unless the cache has them, and prints their folder.

The folder holds targets.cmake, the archives and fonts/. Its name is a hash of all that decides
their contents, so checkouts with different recipes share the cache without disturbing each other.
"""

import hashlib
import os
import shutil
import subprocess
import sys
from pathlib import Path

from orvo.build import jobs, locked
from orvo.libraries.sources import PACKAGES, FetchError, fetch_missing, progress
from orvo.paths import CACHE, ROOT

RECIPE = ROOT / "cmake" / "third_party"
FONTS = {
    "DroidSans.ttf": "droid-sans-latin-400.woff",
    "DroidSans-Bold.ttf": "droid-sans-latin-700.woff",
}


def digest(*parts):
    """A short name for a list of values."""
    return hashlib.sha256(repr(parts).encode()).hexdigest()[:16]


def recipe_digest():
    """Changes with the recipe, the flags, the compiler and this program."""
    files = [Path(__file__), ROOT / "cmake" / "firmware_flags.txt", *sorted(RECIPE.rglob("*.*"))]
    compiler = subprocess.check_output(["g++", "--version"])
    return digest(PACKAGES, compiler, [path.read_bytes() for path in files])


def convert_fonts(sources, folder):
    """Unwraps the web fonts."""
    from fontTools.ttLib import TTFont  # slow to load, and seldom needed

    folder.mkdir()
    for name, web_font in FONTS.items():
        font = TTFont(sources / "droid-sans" / "files" / web_font, recalcTimestamp=False)
        font.flavor = None
        font.save(folder / name)


def compile_libraries(sources, folder):
    """Builds the recipe in `folder`."""
    configure = ["cmake", "-GNinja", "-S", RECIPE, "-B", folder, f"-DSOURCES={sources}"]
    environment = dict(os.environ, CC="gcc", CXX="g++", CFLAGS="", CXXFLAGS="")
    if shutil.which("ccache"):
        # A change to the recipe then costs only the files that it touches.
        environment.update(
            CMAKE_C_COMPILER_LAUNCHER="ccache",
            CMAKE_CXX_COMPILER_LAUNCHER="ccache",
            CCACHE_BASEDIR=str(CACHE),
        )
    subprocess.run(configure, env=environment, stdout=subprocess.DEVNULL, check=True)
    build = ["ninja", "-C", folder, f"-j{jobs()}"]
    subprocess.run(build, env=environment, stdout=sys.stderr, check=True)
    shutil.rmtree(folder / "CMakeFiles")


def provide():
    """Returns the folder of the finished libraries."""
    folder = CACHE / "libraries" / recipe_digest()
    finished = folder / "finished"
    if finished.exists():
        return folder
    progress(f"Preparing the third-party libraries in {folder}; this is done once")
    with locked(CACHE / "libraries.lock"):
        if not finished.exists():
            sources = CACHE / "sources" / digest(PACKAGES)
            fetch_missing(sources)
            shutil.rmtree(folder, ignore_errors=True)
            compile_libraries(sources, folder)
            convert_fonts(sources, folder / "fonts")
            finished.touch()
    return folder


if __name__ == "__main__":
    try:
        print(provide())
    except (FetchError, subprocess.CalledProcessError) as error:
        sys.exit(str(error))
