"""The network behind the machine's adapter: a home router, a DSL provider and the update server.

    with Peers(folder) as peers:
        peers.site.publish(image)
        peers.plug_into(machine)
        machine.power_on()

dnsmasq serves DHCP and DNS, and nginx the files. The public host name is a CNAME.
"""

import contextlib
import os
import select
import signal
import subprocess
import threading
import time
from pathlib import Path

from scapy.data import DLT_EN10MB
from scapy.utils import wrpcap

from orvo.network import addresses, site
from orvo.network.concentrator import Concentrator
from orvo.network.namespace import WIRE, Namespace
from orvo.network.spoofer import Spoofer

_CANONICAL_HOST = "files.mirror.example"

_DNSMASQ = ["dnsmasq", "--no-daemon", "--conf-file=/dev/null", "--no-resolv", "--no-hosts"]
_DNS = [
    *_DNSMASQ,
    "--log-queries",
    f"--host-record={_CANONICAL_HOST},{addresses.WEB_SERVER}",
    f"--host-record={addresses.UPLOAD_HOST},{addresses.WEB_SERVER}",
    f"--cname={addresses.DOWNLOAD_HOST},{_CANONICAL_HOST}",
]
_DHCP = [
    *_DNSMASQ,
    *("--port=0", "--no-ping", "--leasefile-ro", f"--interface={WIRE}"),
    f"--dhcp-range={','.join(addresses.LEASES)}",
]
_NGINX = ["nginx", "-e", "stderr", "-p", ".", "-c", "nginx.conf"]
_NGINX_CONFIGURATION = """
daemon off; master_process off; user root; pid nginx.pid;
events {{}}
http {{
  {settings}
  log_format peers '$connection $request $status $sent_http_content_encoding '
                   '$sent_http_transfer_encoding';
  access_log access.log peers;
  client_body_temp_path temp; proxy_temp_path temp; fastcgi_temp_path temp;
  uwsgi_temp_path temp; scgi_temp_path temp;
  server {{ listen 80 default_server; return 421; }}
  server {{
    listen 80;
    server_name {hosts};
    root site;
    location /{slow_folder}/ {{ limit_rate {slow_rate}; }}
    location /{trickle_folder}/ {{ limit_rate {trickle_rate}; }}
  }}
}}
"""
# What Debian's own nginx.conf sets in its http block.
_DEBIAN_WEB_SETTINGS = """
  sendfile on; tcp_nopush on; types_hash_max_size 2048;
  include /etc/nginx/mime.types; default_type application/octet-stream;
  gzip on;
"""
_ESTABLISHED = "01"  # In /proc/net/tcp.
_SERVERS = {"dns": (_DNS, "udp", 53), "dhcp": (_DHCP, "udp", 67), "http": (_NGINX, "tcp", 80)}

_START_SECONDS = 60
_REAL_ANSWER_SECONDS = 0.5
_ECHO_SECONDS = 0.25
_REPEAT_SECONDS = 3
_MAX_FRAME = 1 << 16

_FAULTY = "_ws.malformed || _ws.expert.severity == error"


class Peers:
    """The folder gets the site, the servers' logs and sent.pcap. Of several adapters, only the last
    has the peers behind it.

    site          the Site that is served
    concentrator  the Concentrator
    sent          the frames that the machine has sent; a test may clear the list
    """

    def __init__(self, folder, adapters=1):
        self.folder = Path(folder).resolve()
        self.folder.mkdir(parents=True, exist_ok=True)
        self._write_web_configuration("")
        self.site = site.Site(self.folder / "site")
        self.sent = []
        self._spoofer = None
        with contextlib.ExitStack() as stack:
            self._namespace = stack.enter_context(contextlib.closing(Namespace(adapters)))
            self._servers = {name: stack.enter_context(self._serve(name)) for name in _SERVERS}
            self.concentrator = Concentrator(
                self._namespace.frames.send, lambda data: os.write(self._namespace.session, data)
            )
            stack.enter_context(self._attend_the_wire())
            self._stack = stack.pop_all()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self._stack.close()
        self._save_capture()

    def plug_into(self, machine):
        """Gives a machine that is off its network adapters."""
        machine.qemu_arguments += ["-device", "virtio-rng-pci"]  # The platform's stack needs it.
        for number, tap in enumerate(self._namespace.taps):
            machine.descriptors.append(tap)
            machine.qemu_arguments += ["-netdev", f"tap,id=net{number},fd={tap}"]
            machine.qemu_arguments += ["-device", f"virtio-net-pci,netdev=net{number},romfile="]

    def configure_web(self, *settings):
        """Serves the site again, as Debian's nginx.conf has it and with these settings added to its
        http block, such as "keepalive_timeout 2s;"."""
        self._write_web_configuration("\n  ".join([_DEBIAN_WEB_SETTINGS, *settings]))
        server = self._servers["http"]
        server.kill()
        server.wait()
        self._servers["http"] = self._stack.enter_context(self._serve("http"))

    def web_connections(self):
        """How many connections to the web server are open."""
        return self._namespace.connections("tcp", 80, _ESTABLISHED)

    def start(self, command, name):
        """Runs a program of our choice among the peers, until the peers end. Its output goes to the
        log NAME.log."""
        with open(self.folder / f"{name}.log", "w") as output:
            program = self._namespace.start(
                command, cwd=self.folder, stdout=output, stderr=subprocess.STDOUT
            )
        self._stack.callback(program.wait)
        self._stack.callback(program.kill)
        return program

    def _write_web_configuration(self, settings):
        hosts = f"{addresses.UPLOAD_HOST} {addresses.DOWNLOAD_HOST}"
        configuration = _NGINX_CONFIGURATION.format(
            settings=settings,
            hosts=hosts,
            slow_folder=site.SLOW_FOLDER,
            slow_rate=site.SLOW_RATE,
            trickle_folder=site.TRICKLE_FOLDER,
            trickle_rate=site.TRICKLE_RATE,
        )
        (self.folder / "nginx.conf").write_text(configuration)

    @contextlib.contextmanager
    def silenced(self, server):
        """Within this, the server "dhcp", "dns" or "http" takes what is sent and says nothing."""
        self._servers[server].send_signal(signal.SIGSTOP)
        try:
            yield
        finally:
            self._servers[server].send_signal(signal.SIGCONT)

    @contextlib.contextmanager
    def spoofed(self):
        """Within this, a spoofer on the wire answers each DNS query at once with forgeries that
        fail a resolver's checks, and the real server answers the first half a second later. Gives
        the Spoofer."""
        server = self._servers["dns"]
        spoofer = Spoofer(
            self._namespace.frames.send,
            lambda: server.send_signal(signal.SIGSTOP),
            lambda: server.send_signal(signal.SIGCONT),
            _REAL_ANSWER_SECONDS,
        )
        self._spoofer = spoofer
        try:
            yield spoofer
        finally:
            self._spoofer = None
            server.send_signal(signal.SIGCONT)

    def dissect(self, display_filter=_FAULTY):
        """tshark's line for each sent frame that matches: by default, those it finds fault with."""
        command = ["tshark", "-n", "-r", self._save_capture(), "-Y", display_filter]
        for protocol in ("ip", "tcp", "udp"):
            command += ["-o", f"{protocol}.check_checksum:TRUE"]
        return subprocess.run(
            command, capture_output=True, text=True, check=True
        ).stdout.splitlines()

    def _save_capture(self):
        path = self.folder / "sent.pcap"
        wrpcap(str(path), list(self.sent), linktype=DLT_EN10MB)
        return path

    @contextlib.contextmanager
    def _serve(self, name):
        command, protocol, port = _SERVERS[name]
        log = self.folder / f"{name}.log"
        with open(log, "w") as output:
            server = self._namespace.start(command, cwd=self.folder, stdout=output, stderr=output)
        try:
            deadline = time.monotonic() + _START_SECONDS
            while not self._namespace.listens_on(protocol, port):
                if server.poll() is not None or time.monotonic() > deadline:
                    raise OSError(f"The {name} server does not start.\n{log.read_text()}")
                time.sleep(0.01)
            yield server
        finally:
            server.kill()
            server.wait()

    @contextlib.contextmanager
    def _attend_the_wire(self):
        done = threading.Event()
        thread = threading.Thread(target=self._relay, args=[done], daemon=True)
        thread.start()
        try:
            yield
        finally:
            done.set()
            thread.join()

    def _relay(self, done):
        frames, session = self._namespace.frames, self._namespace.session
        periods = {self.concentrator.echo: _ECHO_SECONDS, self.concentrator.repeat: _REPEAT_SECONDS}
        due = dict.fromkeys(periods, 0)
        while not done.is_set():
            ready = select.select([frames, session], [], [], _ECHO_SECONDS)[0]
            if frames in ready:
                self.sent.append(frame := frames.recv(_MAX_FRAME))
                self.concentrator.take_frame(frame)
                if spoofer := self._spoofer:
                    spoofer.take_frame(frame)
            if session in ready:
                self.concentrator.take_datagram(os.read(session, _MAX_FRAME))
            for action, period in periods.items():
                if time.monotonic() >= due[action]:
                    due[action] = time.monotonic() + period
                    action()
