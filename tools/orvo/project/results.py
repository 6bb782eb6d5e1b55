"""What every suite shares: the choice of tests, running programs side by side, and the count."""

import re
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor, as_completed
from dataclasses import dataclass

from orvo.build import PROGRESS_SECONDS, jobs
from orvo.paths import ROOT


@dataclass(frozen=True)
class Result:
    """One test's verdict, and what it has to say when it failed."""

    name: str
    passed: bool
    details: str = ""


class Tally:
    """Counts results and shows each failure as it comes."""

    def __init__(self):
        self.passed = 0
        self.failures = []

    def add(self, results):
        for result in results:
            if result.passed:
                self.passed += 1
                continue
            self.failures.append(result.name)
            if result.details:
                print(f"FAILED {result.name}\n{result.details.rstrip()}\n")


def matches(pattern, name):
    """Whether a FILTER chooses the test called `name`."""
    return re.search(pattern, name, re.IGNORECASE) is not None


def execute(command, timeout=None, **options):
    """Runs a program from the project's root. Returns whether it succeeded, and its output."""
    options = {"cwd": ROOT, "stdout": subprocess.PIPE, "stderr": subprocess.STDOUT, **options}
    try:
        done = subprocess.run(command, timeout=timeout, stdin=subprocess.DEVNULL, **options)
    except subprocess.TimeoutExpired as expired:
        output = (expired.output or b"").decode(errors="replace")
        return False, f"{output}\nStopped after {timeout} s."
    return done.returncode == 0, done.stdout.decode(errors="replace")


def in_parallel(label, function, items):
    """Yields function(item) for each item as it becomes ready, and shows progress on long work."""
    pool = ThreadPoolExecutor(jobs())
    try:
        futures = [pool.submit(function, item) for item in items]
        last_shown = time.monotonic()
        for count, future in enumerate(as_completed(futures), 1):
            yield future.result()
            if time.monotonic() - last_shown > PROGRESS_SECONDS:
                print(f"{label}: {count} of {len(futures)}", file=sys.stderr)
                last_shown = time.monotonic()
    finally:
        pool.shutdown(cancel_futures=True)
