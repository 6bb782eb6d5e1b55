"""The files that the update server holds."""

import io
import zipfile

from orvo.network import addresses

INDEX_PATHS = [
    f"pub/ORVO/mb/idx/{folder}/{addresses.INDEX_NAME}.idx" for folder in ("Z2", "AM4/private")
]

# What lies here is served at SLOW_RATE bytes a second.
SLOW_FOLDER = "pub/slow"
SLOW_RATE = 128 << 10

_FOLDER = "pub/ORVO/mb/bios"


def archive_of(name, content):
    """A ZIP file with one entry."""
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED, compresslevel=1) as archive:
        archive.writestr(name, content)
    return packed.getvalue()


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

    def publish(self, image, version=4102, name="KR7-B900.CAP", slow=False):
        """Lists the image between two older ones, and returns the Path of its archive."""
        path = f"{SLOW_FOLDER if slow else _FOLDER}/KR7-B900-{version}.zip"
        older = [f"{_FOLDER}/KR7-B900-{version - age}.zip" for age in (2, 1)]
        self.list_images({version - 2: older[0], version: path, version - 1: older[1]})
        return self.write(path, archive_of(name, image))
