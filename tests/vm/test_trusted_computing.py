"""The board's Trusted Computing page with a real TPM 2.0, which the firmware's own form changes."""

from people import Keys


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
