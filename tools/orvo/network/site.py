"""The files that the update server holds."""

import io
import subprocess
import tempfile
import zipfile
from pathlib import Path

from orvo.network import addresses

INDEX_PATHS = [
    f"pub/ORVO/mb/idx/{folder}/{addresses.INDEX_NAME}.idx" for folder in ("Z2", "AM4/private")
]

# What lies here is served at SLOW_RATE bytes a second.
SLOW_FOLDER = "pub/slow"
SLOW_RATE = 128 << 10
# And here at a rate that no download should wait for.
TRICKLE_FOLDER = "pub/trickle"
TRICKLE_RATE = 100

_FOLDER = "pub/ORVO/mb/bios"


def archive_of(name, content):
    """A ZIP file with one entry."""
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
        archive.writestr(name, content)
    return packed.getvalue()


def zip_archive(*options, to_pipe=False):
    """A packer that runs Info-ZIP's zip with the options, into a file or to a pipe."""

    def pack(name, content):
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / name).write_bytes(content)
            into = "-" if to_pipe else "packed.zip"
            command = ["zip", "-q", "-X", *options, into, name]
            written = subprocess.run(command, cwd=folder, capture_output=True, check=True).stdout
            return written if to_pipe else (Path(folder) / into).read_bytes()

    return pack


class _Stream(io.RawIOBase):
    """Takes what is written and cannot seek, as a pipe or a socket."""

    def __init__(self):
        super().__init__()
        self.written = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.written += data
        return len(data)


def zipfile_to_stream(name, content):
    """As Python writes an entry of unknown size to a stream: its sizes come behind it."""
    stream = _Stream()
    with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as archive:
        with archive.open(name, "w") as entry:
            entry.write(content)
    return bytes(stream.written)


class Site:
    """Changes take effect with the next request."""

    def __init__(self, root):
        self.root = root

    def write(self, path, content):
        file = self.root / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_bytes(content)
        return file

    def list_images(self, paths_by_version):
        """Writes the index, for both servers."""
        text = ""
        for version, path in paths_by_version.items():
            listed = f"/{path}".replace("/", "\\")
            text += f"<version>{version}\r\n<release-date>15/07/2019\r\n<path> {listed}\r\n\r\n"
        for path in INDEX_PATHS:
            self.write(path, text.encode())

    def publish(
        self,
        image,
        version=4102,
        name="KR7-B900.CAP",
        slow=False,
        trickling=False,
        packer=archive_of,
    ):
        """Lists the image between two older ones, and returns the Path of its archive, which the
        packer makes from the name and the image."""
        folder = SLOW_FOLDER if slow else TRICKLE_FOLDER if trickling else _FOLDER
        path = f"{folder}/KR7-B900-{version}.zip"
        older = [f"{_FOLDER}/KR7-B900-{version - age}.zip" for age in (2, 1)]
        self.list_images({version - 2: older[0], version: path, version - 1: older[1]})
        return self.write(path, packer(name, image))
