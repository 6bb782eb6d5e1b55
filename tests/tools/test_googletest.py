"""The runner of the host tests must never count a crash as a pass."""

import pytest

from orvo.project.googletest import run_shard

# Behaves as a GoogleTest program would whose tests are named for what they do.
PROGRAM = """#!/bin/sh
status=0
for test in $(echo "${2#*=}" | tr : ' '); do
  echo "[ RUN      ] $test"
  case $test in
    A.Crashes) kill -SEGV $$ ;;
    A.Exits) exit 0 ;;
    A.Fails) echo "[  FAILED  ] $test"; status=1; continue ;;
    A.Leaks) status=1 ;;
  esac
  echo "[       OK ] $test"
done
exit $status
"""


@pytest.mark.parametrize(
    "tests, verdicts",
    [
        (["A.Fails", "A.Passes"], [False, True]),
        (["A.Passes", "A.Crashes", "A.Exits", "A.Last"], [True, False, False, True]),
        (["A.Leaks", "A.Passes"], [True, True, False]),
    ],
)
def test_each_way_to_fail_is_counted_and_the_other_tests_still_run(tmp_path, tests, verdicts):
    program = tmp_path / "a_test"
    program.write_text(PROGRAM)
    program.chmod(0o755)
    assert [result.passed for result in run_shard(program, tests)] == verdicts
