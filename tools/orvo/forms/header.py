"""The C++ header through which code embeds a compiled formset and names what is in it."""

from uuid import UUID

from orvo.forms.formset import Formset
from orvo.forms.ifr import Code
from orvo.forms.storage import Store
from orvo.hii.source import constant_name

_BYTES_PER_LINE = 24

_VARIABLE_STRUCT = """struct Variable {
  const char16_t* name;
  EFI_GUID guid;
  uint32_t attributes;
  bool buffer;    // Reached through the Config Access protocol, not as a variable.
  bool external;  // Somebody else makes it.
  std::span<const uint8_t> defaults;
};
"""


def _guid(guid: UUID) -> str:
    return f'Guid("{str(guid).upper()}")'


def _bytes(name: str, data: bytes) -> str:
    lines = (data[i : i + _BYTES_PER_LINE] for i in range(0, len(data), _BYTES_PER_LINE))
    values = "".join(",".join(map(str, line)) + ",\n" for line in lines)
    return f"alignas(8) inline constexpr uint8_t {name}[] = {{\n{values}}};\n"


def _namespace(name: str, text: str) -> str:
    return f"namespace {name} {{\n{text}}}  // namespace {name}\n"


def _constants(namespace: str, values: dict[str, int]) -> str:
    lines = (
        f"inline constexpr uint16_t {constant_name(name.replace('.', '_'))} = {value};\n"
        for name, value in values.items()
    )
    return _namespace(namespace, "".join(lines))


def _variable(store: Store) -> str:
    flags = (store.kind != Code.VARSTORE_EFI, store.external)
    fields = [f'u"{store.name}"', _guid(store.guid), str(store.attributes)]
    fields += [str(flag).lower() for flag in flags]
    fields.append(f"defaults::{constant_name(store.symbol)}" if store.defaults else "{}")
    return f"    {{{', '.join(fields)}}},\n"


def _variables(stores: list[Store]) -> list[str]:
    if not stores:
        return []
    offsets = {
        f"{store.symbol}.{name}": member.offset
        for store in stores
        for name, member in store.layout.fields.items()
    }
    defaults = (_bytes(constant_name(s.symbol), s.defaults) for s in stores if s.defaults)
    return [
        _constants("variable", {store.symbol: store.index for store in stores}),
        _constants("offset", offsets),
        _namespace("defaults", "".join(defaults)),
        _VARIABLE_STRUCT,
        f"inline constexpr Variable kVariables[] = {{\n{''.join(map(_variable, stores))}}};\n",
    ]


def render_header(formset: Formset, namespace: str, images: dict[str, bytes]) -> str:
    """Returns the header; `images` are byte arrays by their C++ names."""
    symbols = formset.symbols
    parts = [
        f"inline constexpr EFI_GUID kFormsetGuid = {_guid(formset.guid)};\n",
        _constants("form", symbols.forms),
        _constants("question", symbols.questions),
        _constants("text", symbols.strings.ids),
        *_variables(list(symbols.stores.values())),
        *(_bytes(name, data) for name, data in images.items()),
    ]
    return (
        f"// Generated from {formset.files[0].name}; do not edit.\n#pragma once\n\n"
        '#include <cstdint>\n#include <span>\n\n#include "platform/uefi/types.h"\n\n'
        + _namespace(namespace, "\n" + "\n".join(parts) + "\n")
    )
