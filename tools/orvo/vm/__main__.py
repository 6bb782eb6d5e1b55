"""Boots a machine without a window, does what the steps say, and powers it off.

    tools/launch vm --switch legacy-bios 'text:Please press DEL' key:del sleep:3 shot:setup.png

steps:
  log:PATTERN   wait for a line of the log      key:KEY,KEY   press keys (f10, shift+tab, a)
  text:TEXT     wait for a text on the console  type:TEXT     type a text
  still         wait until the screen rests     move:X,Y      move the pointer
  sleep:SECONDS                                 click:X,Y
  shot:FILE     save a screenshot               drag:X,Y,X,Y
  read          print the console's text        command:LINE  send a command to the board
  setup:TEXT    press DEL, and wait for a text  reset
  see:TEXT      wait for a text in the setup    on:TEXT       click on it
"""

import argparse
import sys
import tempfile
import time

from orvo.build import BuildError
from orvo.vm.furnish import furnish
from orvo.vm.machine import Machine
from orvo.vm.qemu import MachineError


def _numbers(text):
    return [int(number) for number in text.split(",")]


_STEPS = {
    "log": lambda machine, value: machine.log.wait(value),
    "text": lambda machine, value: machine.screen.wait_for_text(value),
    "still": lambda machine, _: machine.screen.wait_until_still(),
    "sleep": lambda _, value: time.sleep(float(value)),
    "shot": lambda machine, value: machine.screen.capture().save(value),
    "read": lambda machine, _: print(machine.screen.text()),
    "setup": lambda machine, value: machine.gui.enter(value),
    "see": lambda machine, value: machine.gui.wait_for(value),
    "on": lambda machine, value: machine.gui.click(value),
    "reset": lambda machine, _: machine.reset(),
    "key": lambda machine, value: machine.keyboard.press(*value.split(",")),
    "type": lambda machine, value: machine.keyboard.type(value),
    "move": lambda machine, value: machine.pointer.move(_numbers(value)),
    "click": lambda machine, value: machine.pointer.click(_numbers(value)),
    "drag": lambda machine, value: machine.pointer.drag(_numbers(value)[:2], _numbers(value)[2:]),
    "command": lambda machine, value: machine.command(value),
}


def _step(text):
    name, _, value = text.partition(":")
    if name not in _STEPS:
        raise argparse.ArgumentTypeError(f"there is no step {name!r}")
    return _STEPS[name], value


def _parse_arguments():
    parser = argparse.ArgumentParser(
        "tools/launch vm", description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter
    )
    parser.add_argument("steps", nargs="+", type=_step, metavar="STEP")
    parser.add_argument("--state", metavar="DIR", help="keeps the machine between runs")
    repeated = {"action": "append", "default": []}
    parser.add_argument("--switch", metavar="NAME[=VALUE]", **repeated)
    parser.add_argument("--driver", metavar="NAME", help="from tests/programs", **repeated)
    parser.add_argument("--program", metavar="'NAME [ARGUMENTS]'", help="likewise", **repeated)
    return parser.parse_intermixed_args()


def _drive(machine, options):
    furnish(machine)
    for name, _, value in (switch.partition("=") for switch in options.switch):
        machine.switches[name] = value or True
    for driver in options.driver:
        machine.add_driver(driver)
    for program in options.program:
        machine.add_program(*program.split(maxsplit=1))
    machine.power_on()
    for step, value in options.steps:
        step(machine, value)
    print(machine.log.text)


def main():
    options = _parse_arguments()
    try:
        with tempfile.TemporaryDirectory() as folder, Machine(options.state or folder) as machine:
            _drive(machine, options)
    except (BuildError, MachineError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
