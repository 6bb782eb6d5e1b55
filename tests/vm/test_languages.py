"""A chosen language, from the moment of the choice to the next start."""

from people import Keys
from test_post import prompt_text

GERMAN_PROMPT = "Drücken Sie Entf oder F2, um das UEFI-BIOS-Setup zu öffnen"


def test_a_language_applies_at_once_and_survives_a_reset(machine):
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    Keys(machine).pick("System Language", "English", "Deutsch")
    german = "BIOS-Informationen", "Allgemein", "Hardwaremonitor", "Suchen (F9)"
    gui.wait_for(*german, absent=["BIOS Information", "Hardware Monitor"])
    gui.wait_for_row("Systemsprache", "Deutsch")

    machine.keyboard.press("f10")
    gui.wait_for("Konfiguration speichern und neu starten?", "Abbrechen")
    machine.keyboard.press("enter")
    machine.wait_for_reset()
    machine.screen.wait_until(
        lambda screen: "um das UEFI-BIOS-Setup" in prompt_text(machine, screen, GERMAN_PROMPT)
    )
    gui.enter(*german)
    machine.keyboard.press("f7")
    gui.wait_for("Startreihenfolge", "Lüfterprofil")
