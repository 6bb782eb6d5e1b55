"""A provider's PPPoE access concentrator, with one subscriber."""

import functools
import hashlib
import os
import struct
import threading

from scapy.layers import ppp
from scapy.layers.l2 import Ether

from orvo.network import addresses

DISCOVERY, SESSION = 0x8863, 0x8864

_PADI, _PADO, _PADR, _PADS, _PADT = 0x09, 0x07, 0x19, 0x65, 0xA7
_SERVICE_NAME, _AC_NAME, _HOST_UNIQ, _AC_COOKIE = 0x0101, 0x0102, 0x0103, 0x0104
_IPV4, _IPCP, _LCP, _PAP, _CHAP = 0x0021, 0x8021, 0xC021, 0xC023, 0xC223
_REQUEST, _ACK, _NAK, _REJECT, _ECHO_REQUEST, _ECHO_REPLY = 1, 2, 3, 4, 9, 10
_CHALLENGE, _RESPONSE, _SUCCESS, _FAILURE = 1, 2, 3, 4
_ADDRESS, _PRIMARY_DNS, _SECONDARY_DNS = 3, 129, 131

_MRU = 1492
_FUSSY_MRU = 1480
_MD5, _MS_CHAP_V2 = 5, 0x81
_MRU_OPTION, _AUTHENTICATION_OPTION, _MAGIC_OPTION = 1, 3, 5
_MAGIC = 0x0AC0FFEE
_COOKIE = b"come again"
_OFFERS = {
    _ADDRESS: addresses.SUBSCRIBER,
    _PRIMARY_DNS: addresses.PROVIDER_DNS,
    _SECONDARY_DNS: addresses.FALLBACK_DNS,
}

# Datagrams are too many for scapy, so their header is read and written by hand.
_DATAGRAM_HEADER = struct.Struct("!6s6sHBxHHH")
_VERSION_AND_TYPE = 0x11


def _in_turn(method):
    """For what both the wire's thread and a test's may call."""

    @functools.wraps(method)
    def locked(self, *arguments):
        with self._lock:
            return method(self, *arguments)

    return locked


class _Session:
    def __init__(self, number, subscriber):
        self.number = number
        self.subscriber = subscriber
        self.unanswered = {}  # Our Configure-Requests and our challenge, by protocol.
        self.acknowledged = set()  # The protocols whose requests we have agreed to.
        self.magic = None
        self.challenge = None
        self.authenticated = False
        self.chap_algorithm = _MD5

    def is_open(self, protocol):
        return protocol in self.acknowledged and protocol not in self.unanswered


class Concentrator:
    """Its settings may be changed between sessions.

    present         whether it answers at all
    authentication  "pap", "chap" or None
    fussy           whether it naks the subscriber's MRU, rejects its magic number and offers
                    MS-CHAP before CHAP with MD5
    link_requests   the options of each LCP request of the subscriber, by type
    account         with `password`, what it accepts
    logins          how often it has accepted them
    echoes          how many of its LCP echo requests were answered rightly
    oversized       how many datagrams it has dropped, either way, for exceeding the MRU
    """

    def __init__(self, send_frame, send_datagram):
        self._send_frame = send_frame
        self._send_datagram = send_datagram
        self._lock = threading.RLock()
        self._session = None
        self._counter = 0
        self.present = True
        self.authentication = "chap"
        self.fussy = False
        self.link_requests = []
        self.account, self.password = "user", "secret"
        self.logins = self.echoes = self.oversized = 0

    @property
    def in_session(self):
        return self._session is not None

    @_in_turn
    def challenge(self):
        """Has the subscriber prove its password, which CHAP may ask at any time."""
        self._session.challenge = ppp.PPP_CHAP_ChallengeResponse(
            code=_CHALLENGE, id=self._next_number(), value=os.urandom(16), optional_name=b"provider"
        )
        self._session.unanswered[_CHAP] = self._session.challenge
        self._send(_CHAP, self._session.challenge)

    @_in_turn
    def hang_up(self):
        session, self._session = self._session, None
        self._send_discovery(session.subscriber, _PADT, {}, session.number)

    @_in_turn
    def take_frame(self, frame):
        if not self.present or len(frame) < _DATAGRAM_HEADER.size - 2:
            return
        header = frame[: _DATAGRAM_HEADER.size].ljust(_DATAGRAM_HEADER.size, b"\0")
        _, _, kind, _, number, length, protocol = _DATAGRAM_HEADER.unpack(header)
        payload = frame[_DATAGRAM_HEADER.size :][: length - 2]
        if kind == DISCOVERY:
            self._discover(Ether(frame))
        elif kind == SESSION and self._session and number == self._session.number:
            if protocol != _IPV4:
                self._control(protocol, payload)
            elif self._may_carry(payload):
                self._send_datagram(payload)

    @_in_turn
    def take_datagram(self, datagram):
        if datagram[0] >> 4 == 4 and self._may_carry(datagram):
            ends = (_mac_bytes(self._session.subscriber), _mac_bytes(addresses.GATEWAY_MAC))
            fields = (SESSION, _VERSION_AND_TYPE, self._session.number, len(datagram) + 2, _IPV4)
            self._send_frame(_DATAGRAM_HEADER.pack(*ends, *fields) + datagram)

    @_in_turn
    def repeat(self):
        """Sends the requests that have had no answer once more."""
        for protocol, request in self._session.unanswered.items() if self._session else ():
            self._send(protocol, request)

    @_in_turn
    def echo(self):
        if self._session and self._session.is_open(_LCP):
            echo = ppp.PPP_LCP_Echo(code=_ECHO_REQUEST, id=self._next_number(), magic_number=_MAGIC)
            self._send(_LCP, echo)

    def _may_carry(self, datagram):
        self.oversized += len(datagram) > _MRU
        return len(datagram) <= _MRU and self._session and self._session.is_open(_IPCP)

    # Discovery

    def _discover(self, frame):
        header = frame[ppp.PPPoED]
        listed = header[ppp.PPPoED_Tags].tag_list if ppp.PPPoED_Tags in header else []
        tags = {tag.tag_type: tag.tag_value for tag in listed}
        echoed = {kind: tags[kind] for kind in (_SERVICE_NAME, _HOST_UNIQ) if kind in tags}
        if header.code == _PADI:
            offer = echoed | {_AC_NAME: b"provider", _AC_COOKIE: _COOKIE}
            self._send_discovery(frame.src, _PADO, offer)
        elif header.code == _PADR and tags.get(_AC_COOKIE) == _COOKIE:
            self._session = _Session(0x1200 + self._next_number(), frame.src)
            if self.fussy:
                self._session.chap_algorithm = _MS_CHAP_V2
            self._send_discovery(frame.src, _PADS, echoed, self._session.number)
            self._request(_LCP, ppp.PPP_LCP_Configure, self._link_options())
        elif header.code == _PADT and self._session and header.sessionid == self._session.number:
            self._session = None

    def _send_discovery(self, subscriber, code, tags, number=0):
        listed = [ppp.PPPoETag(tag_type=kind, tag_value=value) for kind, value in tags.items()]
        frame = Ether(dst=subscriber, src=addresses.GATEWAY_MAC, type=DISCOVERY)
        frame /= ppp.PPPoED(code=code, sessionid=number) / ppp.PPPoED_Tags(tag_list=listed)
        self._send_frame(bytes(frame))

    # PPP

    def _link_options(self):
        options = [
            ppp.PPP_LCP_MRU_Option(max_recv_unit=_MRU),
            ppp.PPP_LCP_Magic_Number_Option(magic_number=_MAGIC),
        ]
        if self.authentication == "pap":
            options.append(ppp.PPP_LCP_Auth_Protocol_Option(auth_protocol=_PAP))
        elif self.authentication == "chap":
            chap = {"auth_protocol": _CHAP, "algorithm": self._session.chap_algorithm}
            options.append(ppp.PPP_LCP_Auth_Protocol_Option(**chap))
        return options

    def _control(self, protocol, payload):
        if protocol == _LCP:
            self._control_link(ppp.PPP_LCP(payload))
        elif protocol == _PAP and self.authentication == "pap":
            self._check_pap(ppp.PPP_PAP(payload))
        elif protocol == _CHAP and self._session.challenge:
            self._check_chap(ppp.PPP_CHAP(payload))
        elif protocol == _IPCP and self._session.authenticated:
            self._control_ip(ppp.PPP_IPCP(payload))

    def _control_link(self, packet):
        session = self._session
        was_open = session.is_open(_LCP)
        if packet.code == _REQUEST:
            self._answer_link_request(packet)
        elif packet.code == _NAK:
            self._take_link_nak(packet)
        elif packet.code == _ACK:
            self._take_acknowledgement(_LCP, packet)
        elif packet.code == _ECHO_REPLY and packet.magic_number == session.magic:
            self.echoes += 1
        if session.is_open(_LCP) and not was_open:
            if self.authentication == "chap":
                self.challenge()
            elif self.authentication is None:
                self._admit()

    def _answer_link_request(self, packet):
        options = {option.type: option for option in packet.options}
        self.link_requests.append(options)
        # Without the option, the magic number of an echo reply is zero.
        magic = options.get(_MAGIC_OPTION)
        self._session.magic = magic.magic_number if magic else 0
        mru = options.get(_MRU_OPTION)
        if self.fussy and mru and mru.max_recv_unit != _FUSSY_MRU:
            nak = ppp.PPP_LCP_MRU_Option(max_recv_unit=_FUSSY_MRU)
            self._send(_LCP, ppp.PPP_LCP_Configure(code=_NAK, id=packet.id, options=[nak]))
        elif self.fussy and magic:
            self._send(_LCP, ppp.PPP_LCP_Configure(code=_REJECT, id=packet.id, options=[magic]))
        else:
            self._acknowledge(_LCP, packet)

    def _take_link_nak(self, packet):
        """Takes the authentication that the subscriber suggests, if it is CHAP."""
        request = self._session.unanswered.get(_LCP)
        if not request or packet.id != request.id:
            return
        for option in packet.options:
            if option.type == _AUTHENTICATION_OPTION and option.auth_protocol == _CHAP:
                self._session.chap_algorithm = option.algorithm
                self._request(_LCP, ppp.PPP_LCP_Configure, self._link_options())

    def _check_pap(self, request):
        right = (request.username, request.password) == self._credentials()
        self._send(_PAP, ppp.PPP_PAP_Response(code=_ACK if right else _NAK, id=request.id))
        if right:
            self._admit()

    def _check_chap(self, response):
        challenge = self._session.challenge
        if (response.code, response.id) != (_RESPONSE, challenge.id):
            return
        self._session.unanswered.pop(_CHAP, None)
        account, password = self._credentials()
        digest = hashlib.md5(bytes([challenge.id]) + password + challenge.value).digest()
        right = (response.optional_name, response.value) == (account, digest)
        self._send(_CHAP, ppp.PPP_CHAP(code=_SUCCESS if right else _FAILURE, id=response.id))
        if right:
            self._admit()

    def _credentials(self):
        return self.account.encode(), self.password.encode()

    def _admit(self):
        self.logins += 1
        if not self._session.authenticated:
            self._session.authenticated = True
            own_address = ppp.PPP_IPCP_Option_IPAddress(data=addresses.CONCENTRATOR)
            self._request(_IPCP, ppp.PPP_IPCP, [own_address])

    def _control_ip(self, packet):
        if packet.code == _ACK:
            self._take_acknowledgement(_IPCP, packet)
        elif packet.code == _REQUEST:
            corrections = [
                ppp.PPP_IPCP_Option_IPAddress(type=option.type, data=_OFFERS[option.type])
                for option in packet.options
                if option.data != _OFFERS[option.type]
            ]
            if corrections:
                self._send(_IPCP, ppp.PPP_IPCP(code=_NAK, id=packet.id, options=corrections))
            else:
                self._acknowledge(_IPCP, packet)

    def _request(self, protocol, layer, options):
        request = layer(code=_REQUEST, id=self._next_number(), options=options)
        self._session.unanswered[protocol] = request
        self._send(protocol, request)

    def _acknowledge(self, protocol, request):
        self._session.acknowledged.add(protocol)
        self._send(protocol, bytes([_ACK]) + bytes(request)[1:])

    def _take_acknowledgement(self, protocol, packet):
        request = self._session.unanswered.get(protocol)
        if request and bytes(packet)[1:] == bytes(request)[1:]:
            del self._session.unanswered[protocol]

    def _send(self, protocol, packet):
        frame = Ether(dst=self._session.subscriber, src=addresses.GATEWAY_MAC, type=SESSION)
        frame /= ppp.PPPoE(sessionid=self._session.number) / ppp.PPP(proto=protocol)
        self._send_frame(bytes(frame / bytes(packet)))

    def _next_number(self):
        self._counter += 1
        return self._counter % 256


def _mac_bytes(text):
    return bytes.fromhex(text.replace(":", ""))
