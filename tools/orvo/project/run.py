"""Builds the firmware and powers on a virtual machine with it."""

import argparse
import contextlib
import os
import signal
import sys
import time

from orvo.build import FIRMWARE, BuildError
from orvo.libraries.sources import FetchError
from orvo.paths import BUILD
from orvo.vm import firmware, linux
from orvo.vm.furnish import furnish
from orvo.vm.machine import Machine
from orvo.vm.qemu import MachineError

_KEYS = """\
At the logo, DEL or F2 enters setup, F8 opens the boot menu and TAB shows the POST screen.
In setup, F7 switches between the two modes, F10 saves and ESC leaves.
Ctrl+C here powers the machine off."""

_FOLLOW_SECONDS = 0.1


def argument_parser(command="./run", description=__doc__):
    parser = argparse.ArgumentParser(command, description=description)
    parser.add_argument(
        "--state",
        default=BUILD / "machine",
        metavar="DIR",
        help="keeps the machine's variables and disks between runs (default: build/machine)",
    )
    parser.add_argument("--headless", action="store_true", help="open no window")
    parser.add_argument("--build-only", action="store_true", help="do not power on")
    return parser


def parse_arguments(parser):
    parser.add_argument("qemu", nargs="*", metavar="-- QEMU ARGUMENT")
    return parser.parse_args()


def _run(machine, options):
    # Once the machine runs, Ctrl+C and SIGTERM only ask the loop below to end: raised in the middle
    # of the subprocess module's bookkeeping, an exception could leave it unable to reap QEMU.
    asked_to_end = []
    for number in (signal.SIGINT, signal.SIGTERM):
        signal.signal(number, lambda *_: asked_to_end.append(True))
    furnish(machine)
    machine.switches.clear()
    has_display = os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY")
    in_window = has_display and not options.headless
    machine.qemu_arguments += ["-display", "gtk"] if in_window else ["-vnc", "127.0.0.1:0,to=999"]
    machine.qemu_arguments += options.qemu
    machine.power_on()

    print(f"The machine is on; its state and debug.log are in {machine.folder}.")
    if not in_window:
        vnc = machine.qmp("query-vnc")
        print(f"Its screen is served over VNC at {vnc.get('host')}:{vnc.get('service')}.")
    print(_KEYS)
    _follow_log(machine, asked_to_end)
    if asked_to_end:
        print("\nThe machine is off.")


def _follow_log(machine, asked_to_end):
    shown = 0
    while machine.running and not asked_to_end:
        time.sleep(_FOLLOW_SECONDS)
        for line in machine.log.lines[shown:]:
            print(f"| {line}")
            shown += 1


def power_on(options, surroundings=lambda machine, options: contextlib.nullcontext()):
    """`surroundings` may add to the machine, and returns a context for it to run in."""
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    try:
        FIRMWARE.build("volume")
        linux.fetch()
        if options.build_only:
            print(f"The firmware volume is {firmware.VOLUME}.")
            return
        with Machine(options.state) as machine, surroundings(machine, options):
            _run(machine, options)
    except (BuildError, FetchError, MachineError, OSError) as error:
        sys.exit(str(error))
    except KeyboardInterrupt:
        print("\nThe machine is off.")


if __name__ == "__main__":
    power_on(parse_arguments(argument_parser()))
