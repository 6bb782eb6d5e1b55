"""Builds the fuzzers and runs each for a while.

The fuzzer NAME_fuzzer starts from the inputs in tests/fuzz/seeds/NAME, from those that the build
or a test has put into build/fuzz/seeds/NAME, and from what its earlier runs found.
"""

from orvo.build import HOST
from orvo.paths import BUILD, ROOT
from orvo.project.results import Result, execute, in_parallel, matches

DEFAULT_SECONDS = 4

KEPT_SEEDS = ROOT / "tests" / "fuzz" / "seeds"
GENERATED_SEEDS = BUILD / "fuzz" / "seeds"
_FINDINGS = BUILD / "fuzz" / "findings"
_CORPORA = BUILD / "fuzz" / "corpus"

_SECONDS_FOR_ONE_INPUT = 25
_SECONDS_FOR_THE_SEEDS = 300
_REPORT_LINES = 80


def run(pattern, seconds):
    fuzzers = [path for path in HOST.outputs(r"bin/\w+_fuzzer") if matches(pattern, path.name)]
    if fuzzers:
        HOST.build(*fuzzers)
    yield from in_parallel("fuzz", lambda fuzzer: _fuzz(fuzzer, seconds), fuzzers)


def _fuzz(fuzzer, seconds):
    name = fuzzer.name.removesuffix("_fuzzer")
    corpus = _CORPORA / name
    for folder in (corpus, _FINDINGS):
        folder.mkdir(parents=True, exist_ok=True)
    seeds = [folder for folder in (KEPT_SEEDS / name, GENERATED_SEEDS / name) if folder.is_dir()]
    options = [
        f"-max_total_time={seconds}",
        f"-timeout={_SECONDS_FOR_ONE_INPUT}",
        f"-artifact_prefix={_FINDINGS / name}-",
    ]
    if seconds == DEFAULT_SECONDS:
        # The short run is a check that can be repeated; longer ones explore.
        options.append("-seed=1")
    ok, output = execute([fuzzer, *options, corpus, *seeds], seconds + _SECONDS_FOR_THE_SEEDS)
    report = [line for line in output.splitlines() if not line.startswith("#")]
    return Result(fuzzer.name, ok, "\n".join(report[-_REPORT_LINES:]))
