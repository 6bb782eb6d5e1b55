"""The update over the Internet, from the update page to the flash part."""

import functools
import re
from uuid import UUID

import pytest
from bios_update import is_untouched
from network_probe import noise

from orvo.network import addresses, site
from orvo.network.namespace import WIRE
from orvo.network.spoofer import FORGED_ADDRESS
from orvo.update.image import UpdateImage

NAME = "KR7-B900.CAP"
GUI_VARIABLES = UUID("4034591C-48EA-4CDC-864F-E7CB61CFD0F2")
FIXED = (addresses.FREE_ADDRESS, addresses.SUBNET_MASK, addresses.GATEWAY, addresses.PROVIDER_DNS)

ACCENT = (0x1C, 0xEC, 0xFE)
BAR_AREA = (225, 300, 790, 470)
LONGEST_WAIT = 90

OFFLINE, ONLINE = "Internet (Offline)", "Internet (Online)"
METHOD_QUESTION = "Please select the BIOS update method."
TYPE_QUESTION = "Please select the Internet connection type."
OFFER = "Latest BIOS file:"
PROGRESS_BOX = "Downloading file from the internet..."
NO_CONNECTION = "Connection Failed."
NO_FILE = "File not found!"
NOT_UEFI = "Selected file is not a UEFI BIOS!"
DAMAGED = "Reading failed!"


@functools.cache
def update_image():
    image = UpdateImage()
    return image, image.pack()


class Utility:
    """A person at the update page of a machine with a flash part and a USB drive."""

    def __init__(self, machine, peers):
        self.machine, self.site = machine, peers.site
        self.gui, self.keyboard = machine.gui, machine.keyboard
        self.flash = machine.add_flash()
        self.drive = machine.add_usb_drive()
        machine.has_os = False

    def open(self):
        self.gui.power_on_into_advanced_mode()
        self.gui.click("Tools")
        self.enter()

    def enter(self):
        self.gui.choose("ORVO DE Vavur 3 Utility")
        self.gui.wait_for(METHOD_QUESTION)
        self.keyboard.press("esc")

    def answer(self, *texts):
        self.gui.wait_for(*texts, timeout=LONGEST_WAIT)
        self.keyboard.press("enter")

    def choose_type(self, name):
        self.gui.click(OFFLINE)
        self.gui.wait_for(TYPE_QUESTION)
        self.keyboard.press(*["right"] * ["DHCP", "PPPoE", "Fixed IP"].index(name))
        self.keyboard.press("enter", "enter")

    def use_dhcp(self):
        self.choose_type("DHCP")

    def dial(self, account, password):
        self.choose_type("PPPoE")
        self.keyboard.type(f"{account}\n{password}\n\n")

    def use_fixed_addresses(self):
        self.choose_type("Fixed IP")
        self.keyboard.type(".".join(FIXED).replace(".", "\t") + "\t\t\n")

    def expect_failure(self, title):
        """The panel's OK leads back to the connection types, and Esc out of the dialog."""
        self.answer(title)
        self.gui.wait_for(TYPE_QUESTION, absent=[title])
        self.gui.wait_for_focus("DHCP")
        self.keyboard.press("esc")
        self.gui.wait_for(OFFLINE, absent=[TYPE_QUESTION])
        assert self.drive.files() == [] and is_untouched(self.flash)

    def publish_update(self, **options):
        image, file = update_image()
        self.site.publish(file, version=int(image.version), **options)

    def watch_progress(self):
        """Returns once the bar has been seen to grow."""
        self.gui.wait_for(PROGRESS_BOX)
        lengths = [0]

        def has_grown(screen):
            length = list(screen.crop(BAR_AREA).getdata()).count(ACCENT)
            if length > lengths[-1]:
                lengths.append(length)
            return len(lengths) > 3

        self.machine.screen.wait_until(has_grown, "a growing bar")

    def accept_offer(self):
        self.answer(OFFER, f"KR7-B900-{update_image()[0].version}.zip")

    def take_download(self):
        """Waits for the downloaded image to be offered, leaves it, and returns to the page."""
        image, file = update_image()
        self.gui.wait_for("Download successfully!", f"Ver. {image.version}", timeout=LONGEST_WAIT)
        assert self.drive.read(NAME) == file
        self.keyboard.press("esc")
        self.gui.wait_for(ONLINE, absent=["Download successfully!"])

    def flash_download(self, name=NAME):
        image, file = update_image()
        self.gui.wait_for("Download successfully!", f"Ver. {image.version}", timeout=LONGEST_WAIT)
        assert self.drive.read(name) == file and is_untouched(self.flash)
        self.keyboard.press("enter")
        self.machine.log.wait("^flash: written")
        self.machine.wait_for_reset()
        assert self.flash.read_bytes() == image.content


@pytest.fixture
def utility(machine, peers):
    return Utility(machine, peers)


def requests_to(peers):
    return (peers.folder / "access.log").read_text()


def replies_since(peers, start):
    """The access log's lines from that one on: connection, the request's three words, status,
    content coding and transfer coding."""
    return [line.split() for line in requests_to(peers).splitlines()[start:]]


STATUS = 4  # In a line of replies_since.


def test_the_stack_is_enabled_and_dhcp_brings_the_update(machine, peers, utility):
    machine.settings["network.enabled"] = 0
    peers.site.publish(b"the running one", version=4026)
    utility.open()
    machine.gui.click(OFFLINE)
    utility.answer("Updating the BIOS via the Internet")
    machine.wait_for_reset()

    machine.gui.wait_for(METHOD_QUESTION)
    assert machine.settings["network.enabled"] == 1
    machine.keyboard.press("right", "enter", "enter")
    machine.gui.wait_for(TYPE_QUESTION)
    machine.keyboard.press("enter", "enter")
    utility.answer("BIOS version is already up to date!")
    assert "/AM4/private/" in requests_to(peers)
    machine.gui.wait_for(TYPE_QUESTION)
    machine.keyboard.press("esc")

    # A forgery's flash driver never runs.
    forged = bytearray(update_image()[1])
    forged[-1] ^= 1
    peers.site.publish(forged)
    machine.gui.click(ONLINE)
    utility.answer(OFFER)
    utility.answer("Selected file is not a proper BIOS!")
    assert "updater: starting" not in machine.log.lines
    assert utility.drive.files() == []

    utility.publish_update(slow=True)
    machine.gui.click(ONLINE)
    utility.accept_offer()
    utility.watch_progress()
    machine.keyboard.press("f12", "esc", "enter", wait=False)  # None answers what follows.
    utility.flash_download()
    assert utility.drive.files() == [NAME]


def test_each_failure_has_its_panel_and_fixed_addresses_bring_the_update(machine, peers, utility):
    machine.nvram.set("FTMActiveFlag", b"\0", GUI_VARIABLES)
    utility.open()
    with peers.silenced("dhcp"):
        utility.use_dhcp()
        machine.gui.wait_for("Connecting, please wait")
        machine.keyboard.press("enter", wait=False)  # It does not answer the panel.
        utility.expect_failure(NO_CONNECTION)
    with peers.silenced("dns"):
        utility.use_dhcp()
        utility.expect_failure(NO_CONNECTION)

    utility.use_dhcp()
    utility.expect_failure(NO_FILE)  # There is no index.
    assert "/Z2/" in requests_to(peers)
    assert "is <CNAME>" in (peers.folder / "dns.log").read_text()

    def remove(archive):
        archive.unlink()

    def damage_crc(archive):
        packed = bytearray(archive.read_bytes())
        packed[14] ^= 1
        archive.write_bytes(packed)

    for spoil, panel in ((remove, NO_FILE), (damage_crc, DAMAGED)):
        spoil(peers.site.publish(b"image"))
        utility.use_dhcp()
        utility.answer(OFFER)
        utility.expect_failure(panel)

    archive = peers.site.publish(noise(40 * site.SLOW_RATE), slow=True)
    utility.use_dhcp()
    utility.answer(OFFER)
    utility.watch_progress()
    archive.write_bytes(b"")  # The server then closes the connection.
    utility.expect_failure(NO_CONNECTION)

    # A trickle is given up after a minute or so, though each of its segments comes in time.
    peers.site.publish(noise(100_000), trickling=True)
    utility.use_dhcp()
    utility.answer(OFFER)
    machine.gui.wait_for(PROGRESS_BOX)
    machine.log.wait("^HTTP Too Slow$", timeout=2 * LONGEST_WAIT)
    utility.expect_failure(NO_CONNECTION)

    utility.publish_update(name="..\\EFI\\BOOT\\BOOTX64.EFI")
    utility.use_fixed_addresses()
    utility.accept_offer()
    utility.flash_download("BOOTX64.EFI")
    assert utility.drive.files() == ["BOOTX64.EFI"]
    assert peers.dissect(f"http.request && ip.src == {addresses.FREE_ADDRESS}")


def test_forged_dns_replies_ahead_of_the_answer_are_dropped(machine, peers, utility):
    peers.site.publish(b"the running one", version=4026)
    utility.open()
    with peers.spoofed() as spoofer:
        utility.use_dhcp()
        utility.answer("BIOS version is already up to date!")
    assert spoofer.queries == 1
    assert "/AM4/private/" in requests_to(peers)
    assert peers.dissect(f"ip.dst == {FORGED_ADDRESS}") == []


@pytest.mark.parametrize(
    "authentication, peers", [("pap", 2), ("chap", 1)], indirect=["peers"], ids=["pap", "chap"]
)
def test_pppoe_brings_the_update(machine, peers, utility, authentication):
    """With PAP, only the second of two interfaces leads anywhere."""
    provider = peers.concentrator
    provider.authentication = authentication
    provider.account, provider.password = "subscriber" * 4, "Hush-4+ush" * 4
    utility.publish_update(slow=True)
    utility.open()

    if authentication == "chap":
        provider.present = False
        utility.dial("a", "b")
        utility.expect_failure(NO_CONNECTION)
        provider.present = True
        utility.dial(provider.account, "wrong")
        utility.expect_failure(NO_CONNECTION)
        assert machine.log.find_all("^CHAP_FAIL$")

        # Leaving the utility ends the session.
        utility.dial(provider.account, provider.password)
        machine.gui.wait_for(OFFER)
        machine.keyboard.press("esc", "esc")
        assert provider.in_session
        utility.answer("Do you want to leave DE Vavur 3?")
        machine.wait_until(lambda: not provider.in_session, "a PADT")
        utility.enter()

    utility.dial(provider.account, provider.password)
    utility.accept_offer()
    utility.watch_progress()
    echoes = provider.echoes
    machine.wait_until(lambda: provider.echoes > echoes, "an echo reply")
    assert PROGRESS_BOX in machine.gui.look()
    assert peers.dissect("eth.type == 0x0800 || eth.type == 0x0806") == []
    utility.flash_download()

    log = re.sub(r"\s", "", machine.log.text).lower()
    for secret in (provider.account[:6], provider.password[:6]):
        assert secret.lower() not in log and secret.encode().hex() not in log


def test_every_failed_write_of_a_download_is_told(machine, peers, utility):
    machine.add_driver("write_fault_driver")
    utility.publish_update()
    utility.open()
    failed, kept = [], {}
    while failed.count("none") < 2:  # Once into a new file, and once over that.
        machine.gui.click(ONLINE) if failed else utility.use_dhcp()
        utility.accept_offer()
        failed.append(machine.log.wait(r"^write fault: .*?(\w+)$")[1])
        if failed[-1] != "none":
            utility.answer("The downloaded file could not be saved to the USB drive.")
        machine.gui.wait_for("Do you really want to update BIOS?", timeout=LONGEST_WAIT)
        machine.gui.click("No")

        on_drive = {name: utility.drive.read(name) for name in utility.drive.files()}
        written = {NAME: update_image()[1]}
        assert on_drive == written if failed[-1] == "none" else on_drive in ({}, kept)
        kept = on_drive
    assert set(failed) == {"Open", "SetInfo", "Write", "Flush", "none"}


# What a web server does with the settings that it is given, with Debian's nginx.conf around them.
WEB_SERVERS = {
    "closes what is idle": ["keepalive_timeout 2s;"],
    "closes after each reply": ["keepalive_timeout 0;"],
    "compresses": ["gzip_types *;"],
    "chunks": ["sub_filter_types *;", "sub_filter '<never there>' '';"],
}
ARCHIVERS = {
    "zip": site.zip_archive(),
    "zip -0": site.zip_archive("-0"),
    "zip to a pipe": site.zip_archive(to_pipe=True),
    "zipfile to a stream": site.zipfile_to_stream,
}


def test_ordinary_servers_and_archives_bring_the_update(machine, peers, utility):
    """nginx as Debian has it, and archives made by Info-ZIP and by Python."""
    utility.publish_update()
    peers.configure_web(*WEB_SERVERS["closes what is idle"])
    utility.open()
    utility.use_dhcp()
    machine.gui.wait_for(OFFER, timeout=LONGEST_WAIT)
    machine.wait_until(lambda: peers.web_connections() == 0, "the server's idle close")
    utility.accept_offer()
    utility.take_download()
    index, archive = replies_since(peers, 0)
    assert index[0] != archive[0] and archive[STATUS] == "200"

    for name, settings in list(WEB_SERVERS.items())[1:]:
        start = len(replies_since(peers, 0))
        peers.configure_web(*settings)
        machine.gui.click(ONLINE)
        utility.accept_offer()
        utility.take_download()
        replies = replies_since(peers, start)
        assert [reply[STATUS] for reply in replies] == ["200", "200"], name
        connections = {reply[0] for reply in replies}
        codings = {tuple(reply[STATUS + 1 :]) for reply in replies}
        assert (len(connections), codings) == {
            "closes after each reply": (2, {("-", "-")}),
            "compresses": (1, {("gzip", "chunked")}),
            "chunks": (1, {("-", "chunked")}),
        }[name]

    peers.configure_web()
    for name, packer in ARCHIVERS.items():
        utility.publish_update(packer=packer)
        machine.gui.click(ONLINE)
        utility.accept_offer()
        utility.take_download()
    assert peers.dissect() == []


def test_a_concentrator_that_asks_for_other_options_is_followed(machine, peers, utility):
    """It naks our MRU, rejects our magic number and offers MS-CHAP before CHAP with MD5."""
    provider = peers.concentrator
    provider.fussy, provider.authentication = True, "chap"
    utility.publish_update()
    utility.open()
    utility.dial(provider.account, provider.password)
    machine.gui.wait_for(OFFER, timeout=LONGEST_WAIT)
    mrus = [request[1].max_recv_unit for request in provider.link_requests if 1 in request]
    assert mrus[:2] == [1492, 1480]
    assert 5 not in provider.link_requests[-1]  # The magic number.
    echoes = provider.echoes
    machine.wait_until(lambda: provider.echoes > echoes, "an echo reply")


@pytest.mark.parametrize("offers_bios", [True, False], ids=["BIOS", "its default service"])
def test_a_real_concentrator_is_reached_as_far_as_its_pppd_can_go(
    machine, peers, utility, offers_bios
):
    """rp-pppoe's pppoe-server: its pppd cannot start here, for want of /dev/ppp. Without -S BIOS it
    does not offer the service that we ask for."""
    peers.concentrator.present = False
    server = [
        "pppoe-server", "-F", "-I", WIRE, *(["-S", "BIOS"] if offers_bios else []),
        "-L", addresses.CONCENTRATOR, "-R", addresses.SUBSCRIBER, "-N", "1",
    ]  # fmt: skip
    peers.start(server, "pppoe-server")
    utility.open()
    utility.dial("subscriber", "password")
    machine.log.wait("^PPPOEReceivePADT$" if offers_bios else "^Discovery fail$", LONGEST_WAIT)
    utility.expect_failure(NO_CONNECTION)
    our_request = peers.dissect("ppp.code == 1 && lcp.opt.mru == 1492")
    assert bool(our_request) == offers_bios
    assert peers.dissect() == []
