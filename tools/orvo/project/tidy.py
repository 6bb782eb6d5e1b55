"""Runs clang-tidy, and remembers clean sources by what they and their includes contain."""

import functools
import hashlib
import shlex
import subprocess
from pathlib import Path

from orvo.build import FIRMWARE, HOST
from orvo.paths import CACHE, ROOT
from orvo.project import layers
from orvo.project.results import Result, execute, in_parallel

_CLEAN = CACHE / "tidy"
_OWN_HEADERS = f"^{ROOT}/({'|'.join(layers.FOLDERS)})/"
# What CMake names the header that it precompiles and puts in front of every source.
_FORCED_HEADER = "cmake_pch.hxx"

# The other options choose code generation and warnings, and may be unknown to clang.
_OPTIONS_WITH_VALUE = ("-isystem", "-include", "-iquote")
_OPTION_PREFIXES = ("-D", "-U", "-I", "-std=", "-fexceptions", "-fno-exceptions", "-fno-rtti")


def run(sources):
    """Yields a result for each of the sources that a build compiles."""
    options = {}
    for tree in (FIRMWARE, HOST):  # Where both compile a source, the options meant for clang win.
        generated_headers = tree.outputs(r"[^/].*\.h")
        if generated_headers:
            tree.build(*generated_headers)
        for entry in tree.compile_commands():
            options[Path(entry["file"])] = entry["command"]
    compiled = [source for source in sources if ROOT / source in options]
    compiled.sort(key=lambda source: source.parts[0] != "tests")  # The slowest go first.
    yield from in_parallel(
        "clang-tidy",
        lambda source: _check(source, _parsing_options(options[ROOT / source])),
        compiled,
    )


def _parsing_options(command):
    words = _without_precompiled_headers(shlex.split(command))
    return [
        word
        for before, word in zip(words, words[1:])
        if word.startswith(_OPTION_PREFIXES + _OPTIONS_WITH_VALUE) or before in _OPTIONS_WITH_VALUE
    ]


def _without_precompiled_headers(words):
    """clang-tidy reads each source as it is written: the build's forced header is left out, and
    with it the words that only clang's front end takes (-Xclang and its argument)."""
    kept = []
    at = 0
    while at < len(words):
        pair = words[at : at + 2]
        if pair[0] == "-Xclang" or (pair[0] == "-include" and pair[-1].endswith(_FORCED_HEADER)):
            at += 2
        else:
            kept.append(pair[0])
            at += 1
    return kept


def _check(source, options):
    name = f"clang-tidy {source}"
    stamp = _CLEAN / _fingerprint(ROOT / source, options)
    if stamp.exists():
        return Result(name, True)
    command = ["clang-tidy", "--quiet", f"--header-filter={_OWN_HEADERS}", ROOT / source]
    ok, output = execute([*command, "--", "-w", *options])
    if ok:
        _CLEAN.mkdir(parents=True, exist_ok=True)
        stamp.touch()
    return Result(name, ok, output)


def _fingerprint(source, options):
    """Equal in every checkout in which clang-tidy would see the same."""
    digest = hashlib.sha256(_tool_settings())
    digest.update(" ".join(options).replace(str(ROOT), "").encode())
    folders = [Path(option[2:]) for option in options if option.startswith(f"-I{ROOT}")]
    files = [source]
    for file in files:
        text = _read(file)
        digest.update(text.encode())
        for name in layers.includes(text):
            found = (folder / name for folder in (file.parent, *folders))
            header = next((path for path in found if path.is_file()), None)
            if header and header not in files:
                files.append(header)
    return digest.hexdigest()


@functools.cache
def _read(path):
    return path.read_text()


@functools.cache
def _tool_settings():
    version = subprocess.check_output(["clang-tidy", "--version"]).splitlines()[0]
    return version + (ROOT / ".clang-tidy").read_bytes()
