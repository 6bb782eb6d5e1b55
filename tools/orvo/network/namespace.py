"""A network namespace with a tap device for each adapter. It needs no privileges.

A process stays inside to keep it alive. It makes the devices and hands their descriptors out, so
that QEMU and the concentrator can run outside.
"""

import fcntl
import os
import socket
import struct
import subprocess
import sys

from orvo.network import addresses
from orvo.paths import ROOT

WIRE = "wire"  # The tap device that has the servers behind it.
_SESSION = "session"  # The tun device that stands for the inside of a PPPoE session.

_TUNSETIFF = 0x400454CA
_IFF_TUN, _IFF_TAP, _IFF_NO_PI = 0x0001, 0x0002, 0x1000
_ETH_P_ALL = 0x0003
_SOL_PACKET, _PACKET_IGNORE_OUTGOING = 263, 23
_RECEIVE_BUFFER = 4 << 20

_SET_UP = f"""
link set lo up
address add {addresses.FALLBACK_DNS}/32 dev lo
address add {addresses.PROVIDER_DNS}/32 dev lo
address add {addresses.WEB_SERVER}/32 dev lo
link set {WIRE} address {addresses.GATEWAY_MAC} up
address add {addresses.GATEWAY}/{addresses.SUBNET_MASK} dev {WIRE}
link set {_SESSION} up
address add {addresses.CONCENTRATOR} peer {addresses.SUBSCRIBER} dev {_SESSION}
"""

# Debian keeps the servers and ip there, which is not on an ordinary user's path.
_ENVIRONMENT = os.environ | {"PATH": f"{os.environ['PATH']}:/usr/sbin:/sbin"}


class Namespace:
    """taps     a descriptor for each adapter; only the last leads anywhere
    frames   a socket that receives what the machine sends on that one, and can answer
    session  the descriptor through which a session's datagrams reach the servers
    """

    def __init__(self, adapters):
        self._leash, far_end = socket.socketpair()
        with far_end:
            self._keeper = subprocess.Popen(
                ["unshare", "--map-root-user", "--net", sys.executable, "-m", __name__]
                + [str(far_end.fileno()), str(adapters)],
                pass_fds=[far_end.fileno()],
                env=_ENVIRONMENT | {"PYTHONPATH": str(ROOT / "tools")},
            )
        descriptors = socket.recv_fds(self._leash, 1, adapters + 2)[1]
        if not descriptors:
            raise OSError("Cannot make a network namespace: it takes unshare and /dev/net/tun.")
        frames, self.session, *self.taps = descriptors
        self.frames = socket.socket(fileno=frames)

    def start(self, command, **options):
        """Starts a program inside. It ends when this one does."""
        enter = ["nsenter", f"--target={self._keeper.pid}", "--user", "--net"]
        enter += ["--preserve-credentials", "setpriv", "--pdeathsig", "KILL"]
        return subprocess.Popen([*enter, *map(str, command)], env=_ENVIRONMENT, **options)

    def listens_on(self, protocol, port):
        with open(f"/proc/{self._keeper.pid}/net/{protocol}") as table:
            return any(row.split()[1].endswith(f":{port:04X}") for row in table)

    def connections(self, protocol, port, state):
        """How many sockets on the local port are in the state, as the kernel's table writes it."""
        with open(f"/proc/{self._keeper.pid}/net/{protocol}") as table:
            rows = [row.split() for row in list(table)[1:]]
            return sum(row[1].endswith(f":{port:04X}") and row[3] == state for row in rows)

    def close(self):
        for descriptor in (self.session, *self.taps):
            os.close(descriptor)
        self.frames.close()
        self._leash.close()
        self._keeper.wait()


def _make_device(name, kind):
    descriptor = os.open("/dev/net/tun", os.O_RDWR)
    fcntl.ioctl(descriptor, _TUNSETIFF, struct.pack("16sH22x", name.encode(), kind | _IFF_NO_PI))
    return descriptor


def _keep(leash, adapters):
    names = [f"dead{number}" for number in range(adapters - 1)] + [WIRE]
    taps = [_make_device(name, _IFF_TAP) for name in names]
    session = _make_device(_SESSION, _IFF_TUN)
    subprocess.run(["ip", "-batch", "-"], input=_SET_UP, text=True, check=True)
    frames = socket.socket(socket.AF_PACKET, socket.SOCK_RAW)
    frames.setsockopt(_SOL_PACKET, _PACKET_IGNORE_OUTGOING, 1)
    frames.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, _RECEIVE_BUFFER)
    frames.bind((WIRE, _ETH_P_ALL))
    socket.send_fds(leash, [b"!"], [frames.fileno(), session, *taps])
    leash.recv(1)


if __name__ == "__main__":
    _keep(socket.socket(fileno=int(sys.argv[1])), int(sys.argv[2]))
