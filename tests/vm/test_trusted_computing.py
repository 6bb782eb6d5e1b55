"""The board's Trusted Computing page with a real TPM 2.0, which the firmware's own form changes."""

import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from people import Keys

_SOCKET_SECONDS = 10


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


def shot(machine, name):
    machine.screen.capture().save(machine.folder / f"{name}.png", compress_level=1)


def open_trusted_computing(person):
    person.open_tab("Advanced")
    person.press("Trusted Computing")


def test_a_pcr_bank_turned_off_in_the_firmwares_form_is_shown_off_after_its_confirmation(
    machine, tpm
):
    person, gui = Keys(machine), machine.gui
    gui.power_on_into_advanced_mode()
    open_trusted_computing(person)
    gui.wait_for_row("SHA-1 Measurements", "Active")
    gui.wait_for_row("SHA-256 Measurements", "Active")

    machine.keyboard.press("esc")
    machine.keyboard.press("end")
    person.press("TCG2 Configuration")
    machine.keyboard.press("end")
    gui.wait_for_row("Active PCR Banks", "SHA1, SHA256, SHA384, SHA512")
    person.flip("PCR Bank: SHA1", "Off")
    machine.keyboard.press("f10")
    gui.wait_for("Save configuration and reset?")
    person.confirm()

    # The firmware asks before it changes the TPM, on its text console, before the board starts.
    machine.screen.wait_for_text(
        "New PCRBanks is 0xE. (SHA256, SHA384, SHA512)",
        "Press F12 to change the boot measurements to use PCR bank(s) of the TPM",
    )
    shot(machine, "confirmation")
    machine.keyboard.press("f12", wait=False)  # No board is running to say that it was read.
    machine.wait_for_reset()
    gui.enter("BIOS Information")
    person = Keys(machine)
    open_trusted_computing(person)
    gui.wait_for_row("SHA-1 Measurements", "Inactive")
    gui.wait_for_row("SHA-256 Measurements", "Active")
    shot(machine, "trusted_computing")
    machine.keyboard.press("esc")
    machine.keyboard.press("end")
    person.press("TCG2 Configuration")
    machine.keyboard.press("end")
    gui.wait_for_row("Active PCR Banks", "SHA256, SHA384, SHA512")
    shot(machine, "tcg2")
