"""The reference board's settings by the names that refboard/forms/variables.inc gives them."""

import functools

from orvo.forms.formset import compile_source
from orvo.paths import ROOT


@functools.cache
def board_variables():
    """The board's varstores by name."""
    return compile_source(ROOT / "refboard" / "forms" / "board.forms").symbols.stores


def _locate(name):
    store_name, _, path = name.partition(".")
    store = board_variables()[store_name]
    field = store.find(path)
    if field is None:
        raise KeyError(name)
    return store, slice(field.offset, field.offset + field.size)


class Settings:
    """settings["setup.fast_boot"] is the number in NVRAM; set it only while the machine is off.

    A variable that does not exist yet has its defaults, as it will after the first boot.
    """

    def __init__(self, nvram):
        self._nvram = nvram

    def __getitem__(self, name):
        store, place = _locate(name)
        return int.from_bytes(self._data(store)[place], "little")

    def __setitem__(self, name, value):
        store, place = _locate(name)
        data = self._data(store)
        data[place] = value.to_bytes(place.stop - place.start, "little")
        self._nvram.set(store.name, data, store.guid, store.attributes)

    def _data(self, store):
        return bytearray(self._nvram.get(store.name, store.guid) or store.defaults)
