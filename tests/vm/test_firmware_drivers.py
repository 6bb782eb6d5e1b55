"""The VM firmware's drivers in the setup: the file choosers that they send, and their changes."""

import subprocess

import pytest
from people import Keys


@pytest.fixture
def certificate(tmp_path):
    """A DER certificate such as the Secure Boot and TLS forms enroll, made by openssl."""
    path = tmp_path / "db.der"
    command = ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-outform", "DER"]
    command += ["-keyout", str(tmp_path / "db.key"), "-out", str(path), "-subj", "/CN=x"]
    subprocess.run(command, check=True, capture_output=True)
    return path.read_bytes()


def shot(machine, name):
    machine.screen.capture().save(machine.folder / f"{name}.png", compress_level=1)


def open_driver_form(machine, person, *rows):
    person.open_tab("Advanced")
    machine.keyboard.press("end")
    for row in rows:
        person.press(row)


def choose_file(machine, row, name):
    """Opens the driver's chooser from its row, takes the file, and waits for the row's focus."""
    gui = machine.gui
    gui.wait_for_focus(row)
    machine.keyboard.press("enter")
    gui.wait_for("Advanced\\File Explorer")
    gui.choose("ORVO,", name)
    gui.wait_for_focus(row)


def leave_to_the_advanced_tab(machine, entry):
    """The chooser is in no list once it has ended, not even at the end of the tab."""
    machine.gui.go_to(entry, key="esc")
    machine.keyboard.press("end")
    machine.gui.wait_for(entry, absent=["File Explorer"])


def test_a_drivers_file_chooser_ends_when_its_send_form_returns(machine, certificate):
    machine.add_usb_drive({"db.der": certificate})
    person, gui = Keys(machine), machine.gui
    gui.power_on_into_advanced_mode()

    open_driver_form(machine, person, "Secure Boot Configuration", "Secure Boot Mode")
    gui.choose("Custom Mode")
    for row in "Custom Secure Boot Options", "DB Options", "Enroll Signature":
        person.press(row)
    person.reach("Enroll Signature Using File")
    choose_file(machine, "Enroll Signature Using File", "db.der")
    gui.wait_for("DB Options\\Enroll Signature", "db.der")
    shot(machine, "secure_boot_chosen")
    person.press("Discard Changes and Exit")
    leave_to_the_advanced_tab(machine, "Secure Boot Configuration")
    shot(machine, "after_secure_boot")

    # The TLS driver's chooser ran callbacks into what it had freed once it was over.
    for row in "Tls Auth Configuration", "Server CA Configuration", "Enroll Cert":
        person.press(row)
    person.reach("Enroll Cert Using File")
    choose_file(machine, "Enroll Cert Using File", "db.der")
    gui.wait_for("Enroll Cert", "db.der")
    person.press("Commit Changes and Exit")
    leave_to_the_advanced_tab(machine, "Tls Auth Configuration")
    shot(machine, "after_tls")


def test_changes_in_the_firmwares_forms_are_listed_for_the_save(machine, tpm):
    person, gui = Keys(machine), machine.gui
    gui.power_on_into_advanced_mode()
    open_driver_form(machine, person, "TCG2 Configuration")
    machine.keyboard.press("end")
    person.flip("PCR Bank: SHA1", "Off")
    machine.keyboard.press("esc")
    gui.wait_for_focus("TCG2 Configuration")
    person.press("RAM Disk Configuration")
    person.pick("Disk Memory Type:", "Boot Service Data", "Reserved")
    gui.wait_for_row("Disk Memory Type:", "Reserved")
    machine.keyboard.press("f10")
    gui.wait_for(
        "PCR Bank: SHA1 [Enabled]->[Disabled]",
        "Disk Memory Type: [Boot Service Data]->[Reserved]",
        absent=["You have not made any changes to the BIOS settings."],
    )
    shot(machine, "save")
