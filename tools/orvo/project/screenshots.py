"""Takes the screenshots in docs/pictures anew, from the virtual machine.

    tools/launch project.screenshots
"""

import sys
import tempfile

from orvo.build import BuildError
from orvo.paths import ROOT
from orvo.vm.furnish import furnish
from orvo.vm.machine import Machine
from orvo.vm.qemu import MachineError

PICTURES = ROOT / "docs" / "pictures"


def tour(machine):
    """Yields the name of each picture when the screen shows it."""
    gui, keyboard = machine.gui, machine.keyboard
    machine.power_on()
    gui.enter("VY System Tuning")
    yield "vy-mode"

    keyboard.press("f6")
    gui.wait_for("Z-Fan Control")
    yield "fan-page"
    keyboard.press("esc")

    keyboard.press("f7", "right")
    gui.choose("Memory Frequency")
    gui.go_to("DDR4-2000")
    yield "advanced-mode"

    gui.choose("DDR4-3200")
    gui.choose("Performance Boost")
    keyboard.press("f3", "left")
    gui.go_to("Advanced")
    keyboard.press("right", "right", "down", "down")
    yield "favorites"

    keyboard.press("esc", "f9")
    keyboard.type("cpu\n")
    gui.go_to("CPU Core Ratio")
    yield "search"

    keyboard.press("esc", "f10")
    gui.wait_for("Save configuration and reset?")
    yield "save"


def main():
    try:
        with tempfile.TemporaryDirectory() as folder, Machine(folder) as machine:
            furnish(machine)
            machine.has_tablet = False
            machine.switches["steady"] = True
            machine.qemu_arguments += ["-rtc", "base=2024-03-15T12:30:00"]
            for name in tour(machine):
                machine.screen.capture().save(PICTURES / f"{name}.png", optimize=True)
    except (BuildError, MachineError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
