"""The fixtures of the tests that run in a virtual machine."""

import contextlib
import re
import shutil
import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from people import Keys, Pointer

from orvo.network.peers import Peers
from orvo.paths import BUILD
from orvo.project.bench import Ratio
from orvo.vm.machine import Machine

_MAX_FOLDER_NAME = 250
_SOCKET_SECONDS = 10


@pytest.fixture
def new_machine(request):
    """Makes machines. Each leaves its logs and its last screen in a folder under build/vm."""
    name = request.node.nodeid.removeprefix("tests/vm/")
    home = BUILD / "vm" / re.sub(r"[^\w.-]+", "-", name).strip("-")[:_MAX_FOLDER_NAME]
    shutil.rmtree(home, ignore_errors=True)
    machines = []
    with contextlib.ExitStack() as stack:

        def make():
            folder = home / f"machine{len(machines) + 1}" if machines else home
            machines.append(stack.enter_context(Machine(folder)))
            print(f"This machine's logs and last screen are in {folder}")
            return machines[-1]

        yield make
        for machine in machines:
            if machine.running and machine.adapter:
                machine.screen.capture().save(machine.folder / "screen.png", compress_level=1)
            machine.check_for_exceptions()


@pytest.fixture
def machine(new_machine):
    """A Machine that is still off, with the shipped volume, empty NVRAM and the tiny OS."""
    return new_machine()


@pytest.fixture
def tpm(machine):
    """swtpm's TPM 2.0, fresh, behind the machine's TPM interface. It lives as long as the test."""
    with tempfile.TemporaryDirectory(prefix="orvo-tpm-") as folder:
        # The path of a socket must be short, so it cannot lie in the machine's folder.
        control = Path(folder) / "control"
        command = ["swtpm", "socket", "--tpm2", "--tpmstate", f"dir={folder}"]
        with open(machine.folder / "swtpm.log", "wb") as log:
            swtpm = subprocess.Popen(
                [*command, "--ctrl", f"type=unixio,path={control}"], stdout=log, stderr=log
            )
        try:
            deadline = time.monotonic() + _SOCKET_SECONDS
            while not control.exists():
                assert swtpm.poll() is None and time.monotonic() < deadline, "swtpm did not start"
                time.sleep(0.05)
            machine.qemu_arguments += [
                *("-chardev", f"socket,id=tpm,path={control}"),
                *("-tpmdev", "emulator,id=tpm0,chardev=tpm", "-device", "tpm-tis,tpmdev=tpm0"),
            ]
            yield swtpm
        finally:
            machine.power_off()
            swtpm.kill()
            swtpm.wait()


@pytest.fixture
def peers(request, machine):
    """The Peers behind the machine's network adapter. An indirect parameter counts adapters."""
    with Peers(machine.folder / "network", getattr(request, "param", 1)) as peers:
        peers.plug_into(machine)
        yield peers


@pytest.fixture
def report_ratio():
    """Adds a row to the table of ./test bench: report_ratio("name", 0.12, at_most=0.15).

    A row without a target is a part of another row's figure.
    """

    def report(name, value, *, at_most=None, at_least=None):
        relation, target = ("<=", at_most) if at_least is None else (">=", at_least)
        if at_most is None and at_least is None:
            relation, target = "", 0
        Ratio(name, value, relation, target).report()

    return report


@pytest.fixture(params=[Keys, Pointer])
def person(request, machine):
    """Runs the test twice: by keys alone, and with the pointer."""
    machine.has_tablet = request.param is Pointer
    return request.param(machine)
