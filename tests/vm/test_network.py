"""The network client on the platform's own stack, against servers that are not ours."""

import re

import pytest
from network_probe import (
    DAMAGED,
    FIXED,
    NO_FILE,
    NO_INDEX,
    NO_LINK,
    NO_SERVER,
    OK,
    SERVER_LOST,
    UP_TO_DATE,
    Probe,
    noise,
)

from orvo.network import addresses, site

NAME = "KR7-B900.CAP"
IMAGE = noise(200_000)
LONG_DOWNLOAD = noise(40 * site.SLOW_RATE)
BOOT_LOADER = "EFI/BOOT/BOOTX64.EFI"


def test_updates_over_dhcp_and_fixed_addresses(machine, peers):
    users = b"a user's file" * 20_000
    drives = [machine.add_usb_drive({NAME: users, BOOT_LOADER: b"mine"}), machine.add_usb_drive()]
    disk = machine.add_disk()
    image = noise(3 * site.SLOW_RATE)
    peers.site.publish(image, slow=True)
    probe = Probe(machine)

    assert probe.update("dhcp") == OK
    progress = [int(line[1]) for line in probe.logged(r"^probe: progress (\d+)")]
    assert progress == sorted(progress) and len(set(progress)) > 1
    assert machine.log.find_all("^probe: offer KR7-B900-4102.zip$")
    assert "is <CNAME>" in (peers.folder / "dns.log").read_text()
    assert [drive.read(NAME) for drive in drives] == [users, image]
    assert probe.logged("^probe: a drive has no copy$")
    assert disk.files() == []

    peers.site.publish(IMAGE, name="..\\EFI\\BOOT\\BOOTX64.EFI")
    assert probe.update(FIXED) == OK
    assert drives[0].files() == ["BOOTX64.EFI", BOOT_LOADER, NAME]
    assert (drives[0].read("BOOTX64.EFI"), drives[0].read(BOOT_LOADER)) == (IMAGE, b"mine")

    peers.site.publish(IMAGE, name="EFI")
    assert (probe.run("index"), probe.run("download")) == (OK, OK)
    assert drives[0].read(BOOT_LOADER) == b"mine"

    peers.site.publish(IMAGE, version=4026)
    assert (probe.run("index"), probe.run("index")) == (UP_TO_DATE, UP_TO_DATE)
    assert peers.dissect() == []
    assert len(peers.dissect(f"dns && ip.dst == {addresses.FALLBACK_DNS}")) == 1
    assert len(peers.dissect(f"dns && ip.dst == {addresses.PROVIDER_DNS}")) == 1
    queries = "dns.flags.response == 0"
    assert (
        len(peers.dissect(f"{queries} && udp.srcport >= 49152")) == len(peers.dissect(queries)) > 0
    )


def test_updates_over_pppoe(machine, peers):
    drive = machine.add_usb_drive()
    provider = peers.concentrator
    provider.account, provider.password = "subscriber" * 4, "hushhush" * 5
    dial = f"pppoe {provider.account} {provider.password}"
    probe = Probe(machine)

    for seed, provider.authentication in enumerate(["pap", "chap", None]):
        image = noise(3 * site.SLOW_RATE, seed)
        peers.site.publish(image, slow=True)
        assert (probe.run(dial), probe.run("index")) == (OK, OK), provider.authentication
        probe.begin("download")
        machine.log.wait("^probe: progress")
        echoes, logins = provider.echoes, provider.logins
        if provider.authentication == "chap":
            provider.challenge()
            machine.wait_until(lambda: provider.logins > logins, "a second CHAP response")
        machine.wait_until(lambda: provider.echoes > echoes, "an echo reply")
        assert probe.result() == OK
        assert drive.read(NAME) == image
        events = "".join(line[1] for line in probe.logged("(progress|Echo Reply)"))
        assert re.search("progress(Echo Reply)+progress", events)

    assert probe.run("stop") == OK
    machine.wait_until(lambda: not provider.in_session, "a PADT")
    assert provider.oversized == 0
    assert peers.dissect() == []
    assert peers.dissect("eth.type == 0x0800 || eth.type == 0x0806") == []
    announced = peers.dissect("tcp.flags.syn == 1")
    assert announced and all("MSS=1452" in line for line in announced)
    log = re.sub(r"\s", "", machine.log.text).lower()
    for secret in (b"subscr", b"hushhu"):
        assert secret.decode() not in log and secret.hex() not in log

    assert probe.update("dhcp") == OK  # The adapter is the stack's again.


def test_a_bad_download_writes_nothing_and_the_next_try_works(machine, peers):
    drive = machine.add_usb_drive()
    probe = Probe(machine)
    assert probe.update("dhcp") == NO_INDEX

    peers.site.list_images({4102: "pub/a name with blanks.zip"})
    assert probe.update("dhcp") == NO_INDEX

    peers.site.publish(IMAGE).unlink()
    assert probe.update("dhcp") == NO_FILE
    assert probe.logged("code = 404")

    archive = peers.site.publish(IMAGE)
    damaged = bytearray(archive.read_bytes())
    damaged[14] ^= 1  # In the CRC of the local header.
    archive.write_bytes(damaged)
    assert probe.update("dhcp") == DAMAGED
    assert probe.logged("EFI_CRC_ERROR")

    archive = peers.site.publish(LONG_DOWNLOAD, slow=True)
    _begin_download(machine, probe, "dhcp")
    archive.write_bytes(b"")  # The server then closes the connection.
    assert probe.result() == SERVER_LOST
    assert not probe.logged("EFI_TIMEOUT")

    assert drive.files() == []
    peers.site.publish(IMAGE)
    assert probe.update("dhcp") == OK
    assert drive.read(NAME) == IMAGE


def test_a_failed_dial_writes_nothing_and_the_next_try_works(machine, peers):
    drive = machine.add_usb_drive()
    provider = peers.concentrator
    dial = f"pppoe {provider.account} {provider.password}"
    probe = Probe(machine)

    provider.present = False
    assert probe.run(dial) == NO_LINK
    assert len(peers.dissect("pppoe.code == 0x09")) == 6

    provider.present = True
    for provider.authentication in ("pap", "chap"):
        assert probe.run(f"pppoe {provider.account} wrong") == NO_SERVER
        assert probe.logged(f"^{provider.authentication.upper()}_FAIL$")
        machine.wait_until(lambda: not provider.in_session, "a PADT")

    peers.site.publish(LONG_DOWNLOAD, slow=True)
    _begin_download(machine, probe, dial)
    provider.hang_up()
    assert probe.result() == SERVER_LOST
    assert probe.logged("ReceiveFile fin, Status = EFI_NO_MEDIA")

    assert drive.files() == []
    peers.site.publish(IMAGE)
    assert probe.update(dial) == OK
    assert drive.read(NAME) == IMAGE
    assert peers.dissect("eth.type == 0x0800 || eth.type == 0x0806") == []


def test_silent_servers_are_given_up_and_the_next_try_works(machine, peers):
    peers.site.publish(IMAGE)
    probe = Probe(machine)
    with peers.silenced("dhcp"):
        assert probe.run("dhcp") == NO_LINK
        assert probe.logged("Cable_Init timeout fail")
    with peers.silenced("dns"):
        assert probe.run(f"pppoe user {peers.concentrator.password}") == NO_SERVER
        asked = [re.search(r"→ (\S+)", line)[1] for line in peers.dissect("dns")]
        assert asked == [addresses.PROVIDER_DNS, addresses.FALLBACK_DNS, addresses.FALLBACK_DNS]
    assert probe.update("dhcp") == OK


@pytest.mark.parametrize("peers", [2], indirect=True)
def test_the_second_interface_is_tried(machine, peers):
    peers.site.publish(IMAGE)
    probe = Probe(machine)
    for link, first_failure in [
        ("dhcp", "Cable_Init timeout fail"),
        (f"pppoe user {peers.concentrator.password}", "^Discovery fail"),
        (FIXED, "^DNSTransmit Fail"),
    ]:
        assert probe.run(link) == OK
        assert probe.logged(first_failure)
        assert probe.run("index") == OK


def _begin_download(machine, probe, link):
    assert (probe.run(link), probe.run("index")) == (OK, OK)
    probe.begin("download")
    machine.log.wait("^probe: progress")
