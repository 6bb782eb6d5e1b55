"""Measures speed as ratios within one run, and prints them in one table beside their targets.

A benchmark reports a ratio by adding a line to the file that ORVO_RATIOS names: with ReportRatio
(tests/bench/ratio.h) in a host program NAME_bench, with the `report_ratio` fixture in a VM
benchmark tests/vm/bench_*.py. A missed target is shown but is no failure: a busy machine misses.
"""

import os
import tempfile
from dataclasses import dataclass
from pathlib import Path

from orvo.build import HOST
from orvo.project import pytests
from orvo.project.results import Result, execute, matches

_RATIOS_VARIABLE = "ORVO_RATIOS"


@dataclass(frozen=True)
class Ratio:
    """Its line holds the four fields in this order, with tabs between them."""

    name: str
    value: float
    relation: str  # "<=" or ">="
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
        return self.value <= self.target if self.relation == "<=" else self.value >= self.target


def run(pattern):
    """Runs the benchmarks one at a time, so that none disturbs another."""
    with tempfile.NamedTemporaryFile() as ratios:
        os.environ[_RATIOS_VARIABLE] = ratios.name
        programs = [path for path in HOST.outputs(r"bin/\w+_bench") if matches(pattern, path.name)]
        if programs:
            HOST.build(*programs)
        for program in programs:
            print(program.name)
            yield Result(program.name, *execute([program]))
        yield from pytests.run("tests/vm", pattern, "-o", "python_files=bench_*.py", workers=1)
        _print_table([Ratio.parse(line) for line in Path(ratios.name).read_text().splitlines()])


def _print_table(ratios):
    width = max((len(ratio.name) for ratio in ratios), default=0)
    print(f"\n{'':{width}}  {'ratio':>9}  target")
    for ratio in ratios:
        target = f"{ratio.relation} {ratio.target:g}"
        verdict = "met" if ratio.met else "MISSED"
        print(f"{ratio.name:{width}}  {ratio.value:9.3f}  {target:10}  {verdict}")
    print()
