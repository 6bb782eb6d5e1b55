"""The manifest of a volume: a TOML table for each firmware file, in the volume's order.

    [Example]                       # The file's name for people; it gets a section with it.
    guid = "11111111-…"             # The file's name for the firmware.
    driver = "images/example.efi"   # Or `application`. With neither the file only holds data.
    needs = ["22222222-…"]          # The protocols that a driver waits for.
    raw = ["logo.bmp"]              # A raw section for each of these.
    freeform = [{ subtype = "33333333-…", file = "example.bin" }]

    [More]
    include = "more.toml"           # The files of another manifest, such as a generated one.

A path is looked for in each of the given folders in turn.
"""

import tomllib
from dataclasses import dataclass, field, replace
from pathlib import Path
from uuid import UUID

from orvo.volume import sections
from orvo.volume.volume import File, FileType, pack_volume


@dataclass(frozen=True)
class Entry:
    """One file of the volume, with its parts still on disk."""

    name: str
    guid: UUID
    driver: Path | None = None
    application: Path | None = None
    needs: list[UUID] = field(default_factory=list)
    raw: list[Path] = field(default_factory=list)
    freeform: list[tuple[UUID, Path]] = field(default_factory=list)

    @property
    def inputs(self):
        images = [path for path in (self.driver, self.application) if path]
        return [*images, *self.raw, *(path for _, path in self.freeform)]

    def to_file(self):
        kind, parts = FileType.FREEFORM, []
        if self.driver:
            kind = FileType.DRIVER
            parts = [sections.depex(self.needs), sections.pe32(self.driver.read_bytes())]
        elif self.application:
            kind, parts = FileType.APPLICATION, [sections.pe32(self.application.read_bytes())]
        parts += [sections.raw(path.read_bytes()) for path in self.raw]
        parts += [sections.freeform(guid, path.read_bytes()) for guid, path in self.freeform]
        return File.of_sections(self.guid, kind, [*parts, sections.user_interface(self.name)])


class Manifest:
    """The entries by name. A test changes, adds and removes some before it packs them."""

    def __init__(self, path, folders):
        self._folders = [Path(folder) for folder in folders]
        self._sources = []
        self.entries = {}
        self._read(Path(path))

    @property
    def inputs(self):
        """Every file that the volume is made from."""
        return self._sources + [path for entry in self.entries.values() for path in entry.inputs]

    def add(self, entry, before=None):
        """Drivers that wait for the same protocols start in the volume's order."""
        if entry.name in self.entries:
            raise ValueError(f"two files are called {entry.name}")
        entries = list(self.entries.values())
        entries.insert(list(self.entries).index(before) if before else len(entries), entry)
        self.entries = {entry.name: entry for entry in entries}

    def change(self, name, **fields):
        self.entries[name] = replace(self.entries[name], **fields)

    def remove(self, name):
        del self.entries[name]

    def pack(self):
        return pack_volume([entry.to_file() for entry in self.entries.values()])

    def _read(self, path):
        self._sources.append(path)
        for name, table in tomllib.loads(path.read_text()).items():
            if "include" in table:
                self._read(self._find(table["include"]))
            else:
                self.add(Entry(name, **{key: self._value(key, table[key]) for key in table}))

    def _value(self, key, value):
        match key:
            case "guid":
                return UUID(value)
            case "driver" | "application":
                return self._find(value)
            case "needs":
                return [UUID(guid) for guid in value]
            case "raw":
                return [self._find(path) for path in value]
            case "freeform":
                return [(UUID(item["subtype"]), self._find(item["file"])) for item in value]
        raise ValueError(f"a file has no property {key!r}")

    def _find(self, name):
        for folder in self._folders:
            if (folder / name).exists():
                return folder / name
        raise FileNotFoundError(f"{name} is in none of {', '.join(map(str, self._folders))}")
