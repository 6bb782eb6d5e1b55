"""Measures speed as ratios within one run, and prints them in one table beside their targets.

A benchmark reports a ratio by adding a line to the file that ORVO_RATIOS names: with ReportRatio
(tests/bench/ratio.h) on the host, and with the `report_ratio` fixture in the VM's
benchmarks, tests/vm/bench_*.py. A missed target is no failure, since a busy machine misses.
"""

import os
import tempfile
from dataclasses import dataclass
from pathlib import Path

from orvo.build import FIRMWARE
from orvo.project import pytests
from orvo.project.results import Result, execute, matches

_RATIOS_VARIABLE = "ORVO_RATIOS"


@dataclass(frozen=True)
class Ratio:
    """Its line holds the four fields in this order, with tabs between them."""

    name: str
    value: float
    relation: str  # "<=", ">=", or "" for a part of another row, which has no target
    target: float

    @classmethod
    def parse(cls, line):
        name, value, relation, target = line.split("\t")
        return cls(name, float(value), relation, float(target))

    def report(self):
        line = f"{self.name}\t{self.value}\t{self.relation}\t{self.target}"
        with open(os.environ.get(_RATIOS_VARIABLE, "/dev/stdout"), "a") as ratios:
            print(line, file=ratios)

    @property
    def met(self):
        if not self.relation:
            return True
        return self.value <= self.target if self.relation == "<=" else self.value >= self.target


def run(pattern):
    """Runs the benchmarks one at a time, so that none disturbs another."""
    with tempfile.NamedTemporaryFile() as ratios:
        os.environ[_RATIOS_VARIABLE] = ratios.name
        yield from _run_on_host(pattern)
        yield from pytests.run("tests/vm", pattern, "-o", "python_files=bench_*.py", workers=1)
        _print_table([Ratio.parse(line) for line in Path(ratios.name).read_text().splitlines()])


def _run_on_host(pattern):
    for program in FIRMWARE.outputs("bin/bench"):
        FIRMWARE.build(program)
        ok, listing = execute([program, "--benchmark_list_tests"])
        if not ok:
            yield Result("the list of benchmarks", False, listing)
            return
        for name in listing.splitlines():
            if matches(pattern, name):
                print(name)
                yield Result(name, *execute([program, f"--benchmark_filter=^{name}$"]))


def _print_table(ratios):
    width = max((len(ratio.name) for ratio in ratios), default=0)
    print(f"\n{'':{width}}  {'ratio':>9}  target")
    for ratio in ratios:
        target = f"{ratio.relation} {ratio.target:g}" if ratio.relation else ""
        verdict = ("met" if ratio.met else "MISSED") if ratio.relation else ""
        print(f"{ratio.name:{width}}  {ratio.value:9.3f}  {target:10}  {verdict}")
    print()
