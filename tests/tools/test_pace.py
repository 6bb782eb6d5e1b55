"""The VM suite's measure of how hard other work presses this machine."""

import contextlib
import os
import subprocess
import sys
import time

from orvo.vm import pace

_STRESS_STARTS_SECONDS = 0.3
_STRESS_LASTS = "60s"  # Should this test die, the load ends by itself.


@contextlib.contextmanager
def busy_processes(count, core=None):
    """Processes that keep a core each busy, all on one `core` if it is given."""
    pinned = ["--taskset", str(core)] if core is not None else []
    # In the session of the test, so that the scheduler shares the core among the processes, not
    # between sessions; stress-ng ends its workers as it is ended.
    stress = subprocess.Popen(
        ["stress-ng", "--cpu", str(count), *pinned, "--timeout", _STRESS_LASTS, "--quiet"]
    )
    try:
        time.sleep(_STRESS_STARTS_SECONDS)
        yield
    finally:
        stress.terminate()
        stress.wait()


def test_cores_that_other_work_keeps_busy_are_not_counted_free():
    ours = len(os.sched_getaffinity(0))
    others = min(3, ours - 1)
    with busy_processes(others):
        free = pace.free_cores()
    assert 1 <= free <= ours - others + 1  # One more for a process that the sample just missed.


def test_the_emulator_is_slower_where_it_shares_its_core(monkeypatch):
    monkeypatch.delenv("ORVO_VM_SLOWNESS", raising=False)
    core = min(os.sched_getaffinity(0))
    measure = "from orvo.vm import pace; print(pace.slowness())"
    with busy_processes(2, core):
        # Alone on the core, the emulator would get it whole; beside two others, a third of it.
        shared = subprocess.run(
            [sys.executable, "-c", measure],
            preexec_fn=lambda: os.sched_setaffinity(0, {core}),
            capture_output=True,
            text=True,
            check=True,
        )
    assert float(shared.stdout) >= 2


def test_a_measure_is_taken_once_a_run(monkeypatch):
    monkeypatch.setenv("ORVO_VM_SLOWNESS", "1.50")
    assert pace.slowness() == 1.5
    assert pace.scaled(2) == 3
