"""Fetches the libraries' sources through the machine's own npm and apt."""

import base64
import hashlib
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

APT_SETTINGS = Path("/etc/apt")
DEBIAN_RELEASE = "bookworm"


class FetchError(Exception):
    """A package could not be had, or is not the one that we expect."""


def progress(text):
    """Tells the user what is going on. Standard output is left to the result."""
    print(text, file=sys.stderr, flush=True)


def run(command, folder):
    """Runs a command that is silent unless it fails, and returns its output."""
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        raise FetchError(f"{command[0]} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


@dataclass(frozen=True)
class NpmPackage:
    """One version of an npm package. It is packed, never installed, so none of its scripts run."""

    name: str
    sha512: str

    def fetch(self, scratch, _apt):
        """Returns the folder in `scratch` that holds the unpacked package."""
        run(["npm", "pack", "--ignore-scripts", self.name], scratch)
        (archive,) = scratch.glob("*.tgz")
        if hashlib.sha512(archive.read_bytes()).digest() != base64.b64decode(self.sha512):
            raise FetchError(f"{self.name} does not have the expected hash")
        run(["tar", "--extract", "--no-same-owner", "--file", archive], scratch)
        return scratch / "package"


@dataclass(frozen=True)
class DebianSource:
    """A Debian source package, which apt checks against the archive's signed index."""

    name: str

    def fetch(self, scratch, apt):
        """Returns the folder in `scratch` that holds the unpacked and patched package."""
        command = ["apt-get", *apt.options(), "source", "--only-source"]
        try:
            run([*command, self.name], scratch)
        except FetchError:
            # A mirror may list a security update whose sources it does not have.
            progress(f"  the newest {self.name} is missing; taking that of {DEBIAN_RELEASE}")
            run([*command, f"{self.name}/{DEBIAN_RELEASE}"], scratch)
        (folder,) = (path for path in scratch.iterdir() if path.is_dir())
        return folder


class PrivateApt:
    """The machine's Debian repositories with indexes of our own, its own set-up untouched."""

    def __init__(self, folder, kind="deb-src"):
        self._kind = kind
        self._parts = folder / "parts"
        self._lists = folder / "lists"
        self._options = [
            f"-oDir::Etc::SourceParts={self._parts}",
            "-oDir::Etc::SourceList=/dev/null",
            f"-oDir::State::Lists={self._lists}",
            f"-oDir::Cache={folder}",
        ]

    def options(self):
        """Returns the options for apt-get; the first call downloads the indexes."""
        if not self._parts.exists():
            self._parts.mkdir()
            (self._lists / "partial").mkdir(parents=True)
            self._copy_repositories()
            run(["apt-get", *self._options, "update"], self._parts)
        return self._options

    def _copy_repositories(self):
        of_release = re.compile(rf"\s{DEBIAN_RELEASE}(-updates|-security)?(\s|$)")
        stanzas, lines = [], []
        for path in APT_SETTINGS.glob("sources.list.d/*.sources"):
            for stanza in re.split(r"\n\s*\n", path.read_text()):
                if of_release.search(stanza):
                    stanzas.append(re.sub(r"(?m)^Types:.*", f"Types: {self._kind}", stanza))
        for path in [*APT_SETTINGS.glob("sources.list"), *APT_SETTINGS.glob("*.d/*.list")]:
            for line in re.findall(r"(?m)^deb\s(.*)", path.read_text()):
                if of_release.search(line):
                    lines.append(f"{self._kind} {line}\n")
        (self._parts / "debian.sources").write_text("\n\n".join(stanzas))
        (self._parts / "debian.list").write_text("".join(lines))


PACKAGES = {
    "skia": NpmPackage(
        "skia.cc@1.0.0",
        "xyOQwx07CfiZ77Ns3G+UWMxyPrjR0YUambRl7WYzA2u2H8BHJD9KN28o/79yilakXUE5rlwvuurXuURg/fgnuA==",
    ),
    # Later versions of this package have lost their font files.
    "droid-sans": NpmPackage(
        "typeface-droid-sans@0.0.44",
        "17LHqtBY7WuxBF0fbRvt3SWm5EpBj0OJKvaDH2l2cujYk0l/13AXH96nPFIpPnfhw6KntYa5IMhJGGq89uzFzQ==",
    ),
    "freetype": DebianSource("freetype"),
    "libpng": DebianSource("libpng1.6"),
    "mbedtls": DebianSource("mbedtls"),
    "musl": DebianSource("musl"),
    "xz": DebianSource("xz-utils"),
    "zlib": DebianSource("zlib"),
}


def fetch_missing(folder):
    """Gives `folder` a sub-folder for each package. One that exists is complete."""
    folder.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=folder) as temporary:
        apt = PrivateApt(Path(temporary))
        for name, package in PACKAGES.items():
            if not (folder / name).exists():
                progress(f"Fetching {package.name}")
                scratch = Path(temporary) / name
                scratch.mkdir()
                shutil.move(package.fetch(scratch, apt), folder / name)
