"""The two CMake build trees: the firmware's images, and the programs that test it on the host."""

import contextlib
import fcntl
import json
import os
import re
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

from orvo.paths import BUILD, ROOT

PROGRESS_SECONDS = 10

_PROGRESS = re.compile(r"\[\d+/\d+\] |-- |ninja: (Entering directory|no work to do)")


def jobs():
    """How many things to do at once: ORVO_JOBS, or one for each core."""
    return int(os.environ.get("ORVO_JOBS") or len(os.sched_getaffinity(0)))


@contextlib.contextmanager
def locked(path):
    """Keeps other processes out of whatever the lock file at `path` guards."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        yield


class BuildError(Exception):
    """A build failed; the tools have already said why."""


@dataclass(frozen=True)
class Tree:
    """The build tree of one CMake preset."""

    preset: str

    @property
    def path(self):
        return BUILD / self.preset

    def configure(self):
        """Makes the tree, or brings its rules up to date with the sources."""
        if (self.path / "build.ninja").exists():
            self._run(["ninja", "-C", self.path, "build.ninja"], quiet=True)
        else:
            self._run(["cmake", "--preset", self.preset])

    def build(self, *targets, quiet=False):
        """Builds the targets, or with none everything. A file's target is its path."""
        if not (self.path / "build.ninja").exists():
            self.configure()
        names = [t.relative_to(self.path) if isinstance(t, Path) else t for t in targets]
        self._run(["ninja", "-C", self.path, f"-j{jobs()}", *names], quiet)

    def outputs(self, pattern):
        """The files that the tree can make whose relative paths match a regular expression."""
        self.configure()
        listing = subprocess.check_output(["ninja", "-t", "targets", "all"], cwd=self.path)
        names = {line.rpartition(": ")[0] for line in listing.decode().splitlines()}
        return sorted(self.path / name for name in names if re.fullmatch(pattern, name))

    def compile_commands(self):
        return json.loads((self.path / "compile_commands.json").read_text())

    def _run(self, command, quiet=False):
        # On a terminal Ninja shows its progress in one line; elsewhere it would fill pages.
        direct = sys.stdout.isatty() and not quiet
        output = {} if direct else {"stdout": subprocess.PIPE, "stderr": subprocess.STDOUT}
        with locked(BUILD / f"{self.preset}.lock"):
            with subprocess.Popen(command, cwd=ROOT, errors="replace", **output) as process:
                _show_briefly(process.stdout or [])
        if process.returncode != 0:
            raise BuildError(f"the {self.preset} build failed")


def _show_briefly(lines):
    """Shows every message, and a line of progress now and then."""
    last_shown = time.monotonic()
    for line in lines:
        if not _PROGRESS.match(line) or time.monotonic() - last_shown > PROGRESS_SECONDS:
            print(line, end="")
            last_shown = time.monotonic()


FIRMWARE = Tree("firmware")
HOST = Tree("host")
