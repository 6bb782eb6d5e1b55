"""Speaks to tests/programs/network_probe, which uses the network client as the update page does."""

import random

from orvo.network import addresses
from orvo.vm import firmware

OK = "ok"
NO_LINK, NO_SERVER, NO_INDEX, NO_FILE, UP_TO_DATE, SERVER_LOST, DAMAGED, UNUSABLE = "01234567"

FIXED = (
    f"fixed {addresses.FREE_ADDRESS} {addresses.SUBNET_MASK} {addresses.GATEWAY} "
    f"{addresses.PROVIDER_DNS}"
)


def noise(size, seed=0):
    """An image that does not shrink in its archive."""
    return random.Random(seed).randbytes(size)


class Probe:
    """Powers the machine on."""

    def __init__(self, machine):
        self._machine = machine
        self._start = 0
        machine.volume.remove(firmware.SETUP_DRIVER)  # It would take keys meant for the probe.
        machine.add_program("network_probe")
        machine.power_on().log.wait("^probe: ready$")

    def begin(self, line):
        self._start = len(self._machine.log.lines)
        self._machine.keyboard.type(f"{line}\n")

    def result(self, timeout=None):
        return self._machine.log.wait("^probe: result (.*)$", timeout)[1]

    def run(self, line, timeout=None):
        self.begin(line)
        return self.result(timeout)

    def update(self, link):
        """Connects, fetches the index and downloads, up to the first step that ends otherwise."""
        results = (self.run(step) for step in (link, "index", "download"))
        return next((result for result in results if result != OK), OK)

    def logged(self, pattern):
        """The matches in the log since the last line was typed."""
        return self._machine.log.find_all(pattern, self._start)
