"""Builds and runs the tests: with no suite named, all but the benchmarks.

suites, and what FILTER (a regular expression, of either case) is searched in:
  host   the driver's code on this machine       "core_test tests/host/core/x_test.cc:Suite.Name"
         and the tools' own tests                "tests/tools/test_x.py::test_name"
  vm     the firmware in virtual machines        "tests/vm/test_x.py::test_name"
  fuzz   every fuzzer for a few seconds          "x_fuzzer"
  lint   format, tidiness, direction of includes (FILTER is the start of a path)
  bench  speed, as ratios beside their targets   "Benchmark", "tests/vm/bench_x.py::test_name"

ORVO_JOBS sets how many things run at once; the default is one for each core, and for virtual
machines one for each core that other work leaves idle.
"""

import argparse
import resource
import sys
import time

from orvo.build import FIRMWARE, BuildError
from orvo.project import bench, fuzz, googletest, lint, pytests
from orvo.project.results import Result, Tally
from orvo.vm import pace


def _host(options):
    yield from pytests.run("tests/tools", options.filter)
    yield from googletest.run(options.filter)


def _vm(options):
    # Chosen tests build the programs that they use as they go.
    FIRMWARE.build(*(["volume"] if options.filter else []))
    machines = pace.machines_at_once()
    slowness = pace.slowness()
    print(f"{machines} machines at once, and waits {slowness:.2f} times a quiet machine's")
    yield from pytests.run("tests/vm", options.filter, workers=machines)


_SUITES = {
    "host": _host,
    "vm": _vm,
    "fuzz": lambda options: fuzz.run(options.filter, options.seconds),
    "lint": lambda options: lint.run(options.filter),
    "bench": lambda options: bench.run(options.filter),
}
_DEFAULT_SUITES = ["host", "vm", "fuzz", "lint"]


def _cpu_seconds():
    """What this process and the programs that it has waited for have used of the processors."""
    return sum(
        usage.ru_utime + usage.ru_stime
        for usage in map(resource.getrusage, (resource.RUSAGE_SELF, resource.RUSAGE_CHILDREN))
    )


def _parse_arguments():
    parser = argparse.ArgumentParser(
        "./test", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("suite", nargs="?", choices=_SUITES)
    parser.add_argument("filter", nargs="?", default="", metavar="FILTER")
    parser.add_argument(
        "--seconds", type=int, default=fuzz.DEFAULT_SECONDS, help="how long each fuzzer runs"
    )
    return parser.parse_intermixed_args()


def main():
    options = _parse_arguments()
    tally = Tally()
    for suite in [options.suite] if options.suite else _DEFAULT_SUITES:
        print(f"== {suite}")
        start, start_cpu = time.monotonic(), _cpu_seconds()
        try:
            tally.add(_SUITES[suite](options))
        except BuildError as error:
            tally.add([Result(f"{suite}: {error}", False)])
        took, cpu = time.monotonic() - start, _cpu_seconds() - start_cpu
        print(f"== {suite} took {took:.0f} s, with {cpu:.0f} s of processor time")
    if options.filter and not tally.passed and not tally.failures:
        tally.add([Result(f"nothing matches {options.filter!r}", False)])
    for name in tally.failures:
        print(f"FAILED {name}")
    print(f"{tally.passed} passed, {len(tally.failures)} failed")
    return 1 if tally.failures else 0


if __name__ == "__main__":
    sys.exit(main())
