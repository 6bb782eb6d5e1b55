"""The setup driver's entry, as the firmware's dispatcher starts it from the volume."""

import struct
from uuid import uuid4

from orvo.uefi.variables import BOOT_TO_FW_UI
from orvo.vm import firmware

BOOT_FLOW_NORMAL = 0
BOOT_FLOW_ENTER_SETUP = 4


def facts(lines, kind):
    """What follows the first word, of the probe's lines that start with `kind`."""
    return [line.split(maxsplit=1)[1] for line in lines if line.startswith(f"{kind} ")]


def test_the_driver_publishes_its_protocols_and_strings(machine, tmp_path):
    driver = machine.volume.entries[firmware.SETUP_DRIVER]
    (tmp_path / "other").write_bytes(b"not the setup data")
    sections = [(uuid4(), tmp_path / "other"), *driver.freeform]
    machine.volume.change(driver.name, freeform=sections)
    machine.add_program("engine_probe")

    lines = machine.power_on().wait_for_program("engine_probe")

    for name in ["engine-service", "post-screen", "logo-invalidation", "form-browser"]:
        instances = [fact for fact in facts(lines, "protocol") if fact.startswith(name)]
        assert instances == [f"{name} {driver.guid}"]
    assert {f"{driver.guid} 1 English", f"{driver.guid} 6 Disabled"} <= set(facts(lines, "string"))


def test_a_request_for_setup_from_the_operating_system_counts_once(machine):
    def boot():
        (flow,) = facts(machine.power_on().wait_for_program("engine_probe"), "flow")
        return int(flow), struct.unpack("<Q", machine.nvram.get("OsIndications"))[0]

    machine.add_program("engine_probe")
    assert boot() == (BOOT_FLOW_NORMAL, 0)
    assert machine.variable("OsIndicationsSupported").data == struct.pack("<Q", BOOT_TO_FW_UI)

    machine.power_off()
    machine.nvram.set("OsIndications", struct.pack("<Q", BOOT_TO_FW_UI))
    assert boot() == (BOOT_FLOW_ENTER_SETUP, 0)
    assert boot() == (BOOT_FLOW_NORMAL, 0)


def test_a_driver_without_its_setup_data_leaves_nothing_behind(machine):
    driver = machine.volume.entries[firmware.SETUP_DRIVER]
    machine.volume.change(driver.name, freeform=[])
    machine.add_program("engine_probe")
    machine.add_program("board_probe", "keys")

    lines = machine.power_on().wait_for_program("engine_probe")

    assert [fact.split()[0] for fact in facts(lines, "protocol")] == ["form-browser"]
    assert not any(str(driver.guid) in line for line in lines)
    machine.screen.wait_for_text("Type:")
    machine.keyboard.type("alive")
    machine.screen.wait_for_text("Type: alive")
