"""Checks the format, the tidiness and the direction of includes of the project's own sources."""

import os
import sys

from orvo.build import jobs
from orvo.paths import ROOT
from orvo.project import layers, tidy
from orvo.project.results import Result, execute, in_parallel

_FILES_IN_A_BATCH = 40


def run(prefix):
    """Yields one result for each check, over the sources whose paths start with `prefix`."""
    prefix = os.path.relpath(prefix, ".") if prefix else ""
    cpp, python = _sources(prefix, ".cc", ".h"), _sources(prefix, ".py")
    if python:
        black = [sys.executable, "-m", "black", "--quiet", "--check", "--diff"]
        flake8 = [sys.executable, "-m", "flake8", f"--jobs={jobs()}"]
        yield Result("black", *execute([*black, f"--workers={jobs()}", *python]))
        yield Result("flake8", *execute([*flake8, *python]))
    if cpp:
        yield _combine("direction of includes", map(_check_includes, cpp))
        yield _combine("clang-format", _check_format(cpp))
        yield _combine("clang-tidy", tidy.run(cpp))


def _sources(prefix, *suffixes):
    files = (path for folder in (*layers.FOLDERS, "tools") for path in (ROOT / folder).rglob("*"))
    paths = (path.relative_to(ROOT) for path in files if path.suffix in suffixes)
    return sorted(path for path in paths if str(path).startswith(prefix))


def _combine(name, results):
    complaints = [result.details for result in results if not result.passed]
    return Result(name, not complaints, "\n".join(complaints))


def _check_includes(source):
    wrong = layers.wrong_includes(source, (ROOT / source).read_text())
    return Result(str(source), not wrong, f"{source} must not include {', '.join(wrong)}")


def _check_format(sources):
    def check(batch):
        return Result("clang-format", *execute(["clang-format", "--dry-run", "-Werror", *batch]))

    starts = range(0, len(sources), _FILES_IN_A_BATCH)
    return in_parallel("clang-format", check, [sources[i : i + _FILES_IN_A_BATCH] for i in starts])
