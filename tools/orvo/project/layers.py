"""The direction of includes: which folders each folder of the tree may include from."""

import re

_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)

# The layers of the driver may all use resources/, which in turn knows only the platform.
_CORE = {"platform", "resources", "core"}
_EVERY_LAYER = _CORE | {"forms", "board", "toolkit", "netupdate", "setup_app"}

_MAY_INCLUDE = {
    "platform": {"platform"},
    "core": _CORE,
    "forms": _CORE | {"forms"},
    "board": _CORE | {"forms", "board"},
    "toolkit": _CORE | {"toolkit"},
    "netupdate": _CORE | {"netupdate"},
    "setup_app": _EVERY_LAYER,
    "resources": {"platform", "resources"},
    "refboard": {"platform", "refboard"},
    "tests": _EVERY_LAYER | {"refboard", "tests"},
}

FOLDERS = sorted(_MAY_INCLUDE)


def includes(text):
    """The names in a source's quoted includes."""
    return _INCLUDE.findall(text)


def wrong_includes(path, text):
    """The includes that the source at `path`, relative to the root, must not have."""
    forbidden = (_MAY_INCLUDE.keys() - _MAY_INCLUDE.get(_layer(str(path)), set())) | {".", ".."}
    return [name for name in includes(text) if _layer(name) in forbidden]


def _layer(name):
    """The hook table names handlers of every layer, so it counts with the topmost."""
    return "setup_app" if name.startswith("resources/hook_table.") else name.split("/")[0]
