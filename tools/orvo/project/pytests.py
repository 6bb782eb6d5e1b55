"""Runs a folder of pytest tests in parallel. It is also the plug-in that applies a FILTER."""

import subprocess
import sys
import tempfile
from pathlib import Path
from xml.etree import ElementTree

import pytest

from orvo.build import jobs
from orvo.paths import ROOT
from orvo.project.results import Result, matches

_ORDINARY_ENDS = (pytest.ExitCode.OK, pytest.ExitCode.TESTS_FAILED)


def pytest_addoption(parser):
    parser.addoption("--matching", default="", help="run only the tests whose ids match")


def pytest_collection_modifyitems(config, items):
    items[:] = [item for item in items if matches(config.getoption("matching"), item.nodeid)]


def run(folder, pattern, *arguments, workers=None):
    """Yields the results of the tests whose "path/of/test_file.py::test_name" matches."""
    command = [sys.executable, "-m", "pytest", "-p", __name__, "-q", f"--matching={pattern}"]
    command += [*arguments, folder]
    count = _count_tests(command)
    if count == 0:
        return
    workers = min(workers or jobs(), count)
    with tempfile.TemporaryDirectory() as scratch:
        report = Path(scratch) / "report.xml"
        command += [f"--junit-xml={report}", "-rN", "-n", str(workers if workers > 1 else 0)]
        status = subprocess.run(command, cwd=ROOT).returncode
        if status not in _ORDINARY_ENDS:
            yield Result(f"pytest {folder}", False)
        if report.exists():
            yield from _read_report(report)


def _count_tests(command):
    """Tests that cannot be collected count as one, so that the real run shows why."""
    listing = subprocess.run([*command, "--collect-only"], cwd=ROOT, capture_output=True, text=True)
    if listing.returncode == pytest.ExitCode.NO_TESTS_COLLECTED:
        return 0
    return max(1, sum("::" in line for line in listing.stdout.splitlines()))


def _read_report(report):
    for case in ElementTree.parse(report).iter("testcase"):
        verdicts = {child.tag for child in case}
        if "skipped" not in verdicts:
            name = f"{case.get('classname')}::{case.get('name')}"
            yield Result(name, not verdicts & {"failure", "error"})
