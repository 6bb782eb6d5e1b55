"""How hard this machine is pressed by other work: how many virtual machines it can run at once, and
how much longer than on a quiet machine the emulator takes now.

Both are measured once a run, before the first machine starts, and handed to the test processes in
the environment. Every wait for a machine scales with `slowness()`, so that only a test that really
fails waits out its limit, and a loaded host does not fail a sound one.
"""

import os
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

_SLOWNESS_VARIABLE = "ORVO_VM_SLOWNESS"

# A guest of a few bytes counts down in a loop and then leaves through QEMU's exit port. On a quiet
# machine of the size this project is built on, its runs take about this long from start to end.
_QUIET_SECONDS = 0.55
_LOOPS = 100_000_000
_RUNS = 3

_FIRMWARE_SIZE = 64 * 1024
_RESET_VECTOR = 0xFFF0
_EXIT_PORT = 0xF4
_EXIT_STATUS = 1  # QEMU's exit code for a write of 0 to the exit port.

_SAMPLE_SECONDS = 1


def slowness():
    """How many times a quiet machine's time the emulator takes here: 1 or more."""
    measured = os.environ.get(_SLOWNESS_VARIABLE)
    if measured is None:
        measured = os.environ[_SLOWNESS_VARIABLE] = f"{_measure_slowness():.2f}"
    return float(measured)


def scaled(seconds):
    """A time that a quiet machine needs, as this one needs it now."""
    return seconds * slowness()


def machines_at_once():
    """ORVO_JOBS, where it is set; otherwise one machine for each core that other work leaves idle.

    Each machine keeps one core busy while it runs, so more machines than free cores only slow all.
    """
    return int(os.environ.get("ORVO_JOBS") or free_cores())


def free_cores(seconds=_SAMPLE_SECONDS):
    """The cores of ours that stood idle through a moment's sample, at least one."""
    ours = len(os.sched_getaffinity(0))
    busy_before, whole_before = _processor_ticks()
    time.sleep(seconds)
    busy_after, whole_after = _processor_ticks()
    whole = whole_after - whole_before
    if whole <= 0:
        return ours
    idle_share = 1 - (busy_after - busy_before) / whole
    return max(1, min(ours, round(idle_share * os.cpu_count())))


def _processor_ticks():
    """The busy and the whole ticks of all processors since boot, from the kernel's first line."""
    with open("/proc/stat") as stat:
        ticks = [int(field) for field in stat.readline().split()[1:9]]
    idle, iowait = ticks[3], ticks[4]  # After user, nice and system; guest time counts as user.
    return sum(ticks) - idle - iowait, sum(ticks)


def _measure_slowness():
    with tempfile.TemporaryDirectory(prefix="orvo-pace-") as scratch:
        firmware = Path(scratch) / "count_down.bin"
        firmware.write_bytes(_count_down_firmware(_LOOPS))
        seconds = statistics.median(_run(firmware) for _ in range(_RUNS))
    return max(1.0, seconds / _QUIET_SECONDS)


def _count_down_firmware(loops):
    """A 64 KiB firmware whose reset vector jumps to a count-down loop and then to the exit port."""
    code = b"".join(
        [
            b"\x66\xb9" + struct.pack("<I", loops),  # mov ecx, loops
            b"\x66\x49",  # dec ecx
            b"\x75\xfc",  # jnz back to the dec
            b"\xb0\x00",  # mov al, 0
            bytes([0xE6, _EXIT_PORT]),  # out to the exit port
            b"\xf4\xeb\xfd",  # hlt, for ever
        ]
    )
    far_jump_to_start = b"\xea\x00\x00\x00\xf0"  # jmp f000:0000
    image = bytearray(b"\xf4" * _FIRMWARE_SIZE)
    image[: len(code)] = code
    image[_RESET_VECTOR : _RESET_VECTOR + len(far_jump_to_start)] = far_jump_to_start
    return bytes(image)


def _run(firmware):
    start = time.monotonic()
    status = subprocess.run(
        [
            *("qemu-system-x86_64", "-machine", "q35", "-accel", "tcg"),
            *("-display", "none", "-nodefaults", "-bios", firmware),
            *("-device", f"isa-debug-exit,iobase={_EXIT_PORT:#x},iosize=1"),
        ],
        capture_output=True,
    ).returncode
    if status != _EXIT_STATUS:
        raise RuntimeError(f"The emulator's pace could not be measured: it ended with {status}.")
    return time.monotonic() - start
