"""A running QEMU process and its control channel, QMP."""

import json
import socket
import subprocess
import tempfile

from orvo.vm.pace import scaled

_ANSWER_TIMEOUT_SECONDS = 120


class MachineError(AssertionError):
    """The machine crashed, or did not do in time what was waited for."""


class Qemu:
    """`descriptors` are those that the arguments name, which QEMU is to inherit."""

    def __init__(self, arguments, descriptors=()):
        self._complaints = tempfile.TemporaryFile()
        self._socket, far_end = socket.socketpair()
        self._socket.settimeout(scaled(_ANSWER_TIMEOUT_SECONDS))
        self._answers = self._socket.makefile("rb")
        self.events = []
        with far_end:
            self._process = subprocess.Popen(
                # However this program ends, no machine is left running.
                ["setpriv", "--pdeathsig", "KILL", "qemu-system-x86_64"]
                + ["-chardev", f"socket,id=driver,fd={far_end.fileno()}"]
                + ["-mon", "chardev=driver,mode=control", *map(str, arguments)],
                pass_fds=[far_end.fileno(), *descriptors],
                stderr=self._complaints,
            )
        self.execute("qmp_capabilities")

    @property
    def running(self):
        return self._process.poll() is None

    @property
    def complaints(self):
        self._complaints.seek(0)
        return self._complaints.read().decode(errors="replace")

    def execute(self, command, **arguments):
        """Runs a QMP command and returns its answer."""
        try:
            self._socket.sendall(json.dumps({"execute": command, "arguments": arguments}).encode())
            for message in map(json.loads, self._answers):
                if "return" in message:
                    return message["return"]
                if "error" in message:
                    raise MachineError(f"{command}: {message['error']['desc']}")
                if "event" in message:
                    self.events.append(message["event"])
        except ConnectionError:
            pass
        self._process.wait()
        raise MachineError(f"QEMU has ended. {self.complaints}")

    def kill(self):
        """Cuts the power. What the machine has written to flash and disks is in their files."""
        self._process.kill()
        self._process.wait()
        for resource in (self._answers, self._socket, self._complaints):
            resource.close()
