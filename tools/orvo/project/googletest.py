"""Builds and runs the host's GoogleTest programs, their tests spread over all cores."""

import json
import re
import tempfile
from pathlib import Path

from orvo.build import HOST, jobs
from orvo.paths import ROOT
from orvo.project.results import Result, execute, in_parallel, matches

_MAX_TESTS_IN_SHARD = 25
_SHARD_TIMEOUT_SECONDS = 600

_DEFINITION = re.compile(r"^\w*TEST\w*\(\s*(\w+),\s*(\w+)\)", re.MULTILINE)
_OBJECT_OF_PROGRAM = re.compile(r"CMakeFiles/(\w+_test)\.dir/")
_START = re.compile(r"^\[ RUN      \] (\S+)\n", re.MULTILINE)
_PASS = re.compile(r"\[( {7}OK|  SKIPPED) \] ")


def run(pattern):
    """Yields the results of the tests whose "program path/of/source.cc:Suite.Name" matches."""
    programs = _programs_that_may_match(pattern)
    if not programs:
        return
    HOST.build(*programs)
    shards = []
    for program in programs:
        tests, failure = _list_tests(program, pattern)
        if failure:
            yield failure
        count = max(min(len(tests), jobs()), -(-len(tests) // _MAX_TESTS_IN_SHARD))
        shards += [(program, tests[first::count]) for first in range(count)]
    for results in in_parallel("host", lambda shard: run_shard(*shard), shards):
        yield from results


def _full_name(program_name, source, test):
    return f"{program_name} {str(source).removeprefix(f'{ROOT}/')}:{test}"


def _programs_that_may_match(pattern):
    """Judges by the sources, so that the other programs need not be built."""
    programs = HOST.outputs(r"bin/\w+_test")
    if not pattern:
        return programs
    wanted = set()
    for entry in HOST.compile_commands():
        owner, source = _OBJECT_OF_PROGRAM.search(entry["command"]), Path(entry["file"])
        if owner and source.exists():
            for suite, test in _DEFINITION.findall(source.read_text()):
                if matches(pattern, _full_name(owner[1], source, f"{suite}.{test}")):
                    wanted.add(owner[1])
    return [program for program in programs if program.name in wanted]


def _list_tests(program, pattern):
    with tempfile.NamedTemporaryFile(suffix=".json") as listing:
        ok, output = execute([program, "--gtest_list_tests", f"--gtest_output=json:{listing.name}"])
        if not ok:
            return [], Result(program.name, False, output)
        suites = json.loads(Path(listing.name).read_text())["testsuites"]
    tests = [(f"{s['name']}.{t['name']}", t["file"]) for s in suites for t in s["testsuite"]]
    chosen = [
        name
        for name, source in tests
        if "DISABLED_" not in name and matches(pattern, _full_name(program.name, source, name))
    ]
    return chosen, None


def run_shard(program, tests):
    """A test that crashes fails, and those after it run in a new process."""
    results = []
    while tests:
        command = [program, "--gtest_color=no", "--gtest_filter=" + ":".join(tests)]
        ok, output = execute(command, timeout=_SHARD_TIMEOUT_SECONDS)
        _, *pieces = _START.split(output)
        outputs = dict(zip(pieces[::2], pieces[1::2]))
        ran = [Result(name, bool(_PASS.search(text)), text) for name, text in outputs.items()]
        results += ran
        if not ran or (not ok and all(result.passed for result in ran)):
            # A leak, for one, is only found as the program ends.
            return results + [Result(f"{program.name} around {tests[0]}", False, output)]
        tests = [name for name in tests if name not in outputs]
    return results
