"""The reference board's forms and variables on the real firmware."""

import re

from orvo.uefi.variables import RUNTIME_ACCESS
from orvo.vm import firmware
from orvo.vm.settings import board_variables


def test_the_platform_takes_the_forms_and_the_first_boot_makes_their_variables(machine):
    machine.volume.remove(firmware.SETUP_DRIVER)
    key_stores = board_variables()["key_stores"]
    machine.nvram.set(key_stores.name, bytes([1, 2, 3, 4, 5, 6]), key_stores.guid)
    machine.settings["prompt_timeout.seconds"] = 0x0102
    machine.add_program("board_probe", "forms")

    prompt, *answers = machine.power_on().wait_for_program("board_probe")
    assert prompt == "Onboard Devices"
    values = dict(re.match(r"(\w+) EFI_SUCCESS .*?&VALUE=(\w+)", line).groups() for line in answers)
    assert values == {
        "SetupMode": f"{machine.variable('SetupMode').data[0]:02x}",
        "SecureVarPresent": "060504030201",
        "PromptTimeout": "0102",
    }

    setup = machine.nvram.get("Setup")
    assert len(setup) == 441 and setup[437:439] == b"\1\1"
    assert setup in machine.nvram.get("StdDefaults")
    assert not machine.nvram.find("VOXKUBSetup").attributes & RUNTIME_ACCESS
    assert machine.variable("SystemAccess").data == b"\0"

    written = machine.nvram.history()
    machine.reset()
    machine.wait_for_program("board_probe")
    ours = {store.name for store in board_variables().values() if not store.external}
    rewritten = {variable.name for variable in machine.nvram.history()[len(written) :]}
    assert not rewritten & (ours | {"StdDefaults"})
