"""Someone on the home network's wire who sees the machine's DNS queries and answers them first,
from the server's address and port, before the real server's answer comes."""

import threading

from scapy.layers.dns import DNS, DNSQR, DNSRR
from scapy.layers.inet import IP, UDP
from scapy.layers.l2 import Ether

_DNS_PORT = 53
_NOERROR, _REFUSED = 0, 5
_ELSEWHERE = "elsewhere.example"

# Where a forgery would send the machine.
FORGED_ADDRESS = "198.18.0.66"


def forgeries(query):
    """Replies that each fail one of a resolver's checks, and each name the forged address."""
    asked = query.qd.qname

    def reply(question=asked, owner=asked, **header):
        answer = DNSRR(rrname=owner, type="A", rdata=FORGED_ADDRESS, ttl=60)
        fields = {"id": query.id, "qr": 1, "rd": 1, "ra": 1, "rcode": _NOERROR} | header
        return DNS(**fields, qd=DNSQR(qname=question), an=answer)

    return [
        reply(id=query.id ^ 1),
        reply(rcode=_REFUSED),
        reply(question=_ELSEWHERE, owner=_ELSEWHERE),
        reply(owner=_ELSEWHERE),
        reply(qr=0),
    ]


class Spoofer:
    """While it is on, every DNS query seen on the wire is answered at once with forgeries(query),
    and the real server, which is held back, is let go only `delay` seconds after the first."""

    def __init__(self, send, hold_server, release_server, delay):
        self._send, self._release, self._delay = send, release_server, delay
        self.queries = 0
        hold_server()

    def take_frame(self, frame):
        packet = Ether(frame)
        if not (packet.haslayer(UDP) and packet[UDP].dport == _DNS_PORT and packet.haslayer(DNS)):
            return
        query = packet[DNS]
        for forged in forgeries(query):
            self._send(
                bytes(
                    Ether(src=packet.dst, dst=packet.src)
                    / IP(src=packet[IP].dst, dst=packet[IP].src)
                    / UDP(sport=_DNS_PORT, dport=packet[UDP].sport)
                    / forged
                )
            )
        self.queries += 1
        if self.queries == 1:
            threading.Timer(self._delay, self._release).start()
