"""The forms engine over the firmware's own forms and the sample driver's, worked by a script."""

import shutil
import struct
from uuid import UUID

import pytest

from orvo.project.fuzz import GENERATED_SEEDS

SCRIPT_GUID = UUID("8D3C6F20-7A15-4E9B-B4C8-52E1F07A9D63")
BOOT_FLOW_ENTER_SETUP = "4"
MAC = "52:54:00:12:34:56"
OK = "EFI_SUCCESS"


@pytest.fixture
def run(machine):
    """Boots into a script of (command, expected answer or None); returns the lines it logged."""

    def boot(script):
        machine.power_off()
        text = "\n".join(command for command, _ in script)
        machine.nvram.set("Script", text.encode("utf-16-le"), SCRIPT_GUID)
        machine.power_on()
        machine.log.wait("^board: devices connected$")
        first = machine.log.cursor
        assert machine.log.wait("^script ended after (.*)$")[1] == OK
        lines = machine.log.lines[first : machine.log.cursor]
        answers = starting(lines, "script: ")
        seen = [(c, None if wanted is None else got) for (c, wanted), got in zip(script, answers)]
        assert seen == script
        return lines

    machine.replace_setup_driver("scripted_setup_driver")
    machine.switches["boot-flow"] = BOOT_FLOW_ENTER_SETUP
    machine.settings["prompt_timeout.seconds"] = 0
    return boot


def starting(lines, prefix):
    return [line.removeprefix(prefix) for line in lines if line.startswith(prefix)]


def keep_as_fuzz_seeds(lines):
    """Writes the forms packages that the script dumped to where the fuzzer starts from."""
    folder = GENERATED_SEEDS / "forms_package"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    packages = {}
    for name, digits in (line.split(": ") for line in starting(lines, "package ")):
        packages[name] = packages.get(name, b"") + bytes.fromhex(digits)
    for name, package in packages.items():
        (folder / name).write_bytes(package)
    return len(packages)


def test_the_firmwares_own_forms_are_parsed_changed_and_saved(machine, run):
    machine.qemu_arguments += ["-netdev", "hubport,id=net,hubid=0", "-device", "virtio-rng-pci"]
    machine.qemu_arguments += ["-device", f"virtio-net-pci,netdev=net,mac={MAC},romfile="]
    machine.switches["trace-writes"] = True

    lines = run([("formsets", None), ("packages", None), ("save", OK)])
    formsets = [line.split(" pages: ") for line in starting(lines, "formset: ")]
    assert len(formsets) >= 10 and all(int(pages) > 0 for pages, _ in formsets), formsets
    assert keep_as_fuzz_seeds(lines) >= 13
    assert not starting(lines, "Refused")
    assert not starting(lines[lines.index("script: dumped") :], "flash write: ")

    run(
        [
            ("defaults", None),
            ("show|Local IP Address", "'' hidden"),
            ("set|Configured|1", OK),
            ("show|Local IP Address", "'' shown"),
            ("type|Local IP Address|10.0.2.15", OK),
            ("type|Local NetMask|255.255.255.0", OK),
            ("type|Local Gateway|10.0.2.2", OK),
            ("type|iSCSI Initiator Name|iqn.2024-03.test:setup", OK),
            # Its callback fills the next form with a link for each network device.
            ("press|Add an Attempt", OK),
            (f"show|MAC {MAC}", "0 shown"),
            ("stale", "none"),
            ("save", OK),
        ]
    )
    run([("show|Configured", "1 shown"), ("show|Local IP Address", "'10.0.2.15' shown")])


def test_the_sample_driver_is_called_back_and_its_formsets_come_and_go(machine, run):
    machine.add_driver("sample_forms_driver")
    lines = run(
        [
            ("set|Level|99", OK),
            ("set|Level|13", "EFI_ACCESS_DENIED"),
            ("show|Level", "50 shown"),
            ("press|Tick", OK),
            ("show|Ticks", "1 shown"),
            ("press|Add Forms", OK),
            ("set|Speed|4", OK),
            ("show|Old Choice", "1 shown"),
            ("press|Replace Forms", OK),
            ("show|Old Choice", "no such control"),
            ("show|New Choice", "500 shown"),
            ("show|Speed", "4 shown"),
            ("stale", "none"),
            ("press|Remove Forms", OK),
            ("show|Speed", "no such control"),
            ("stale", "none"),
            ("health", "Sample Driver     Repair Required|Sample Controller     Repair Required"),
            ("repair", "Sample Driver     Healthy|Sample Controller     Healthy"),
            ("set|Count|5", OK),
            # The rest is saved, but the edit of Speed went with its formset, and the save says so.
            ("save", "EFI_NOT_FOUND"),
        ]
    )
    assert [line for line in starting(lines, "sample: ") if "level" in line] == [
        "FORM_OPEN level 0, type 9, browser has 3",
        "RETRIEVE level 3, type 0, browser has 3",
        "CHANGING level 99, type 0, browser has 3",
        "CHANGED level 50, type 0, browser has 50",
        "CHANGING level 13, type 0, browser has 50",
    ]
    assert starting(lines, "sample: route ") == ["SampleSaved", "Count=05"]
    # Mode, level, limit, then the mirror that BrowserCallback wrote, and the ticks.
    assert struct.unpack_from("<BBHBB", machine.nvram.get("SampleSaved")) == (1, 50, 100, 50, 1)


def test_conditions_follow_their_questions_and_the_actions_work(machine, run):
    machine.add_driver("sample_forms_driver")
    password = "Administrator Password"
    lines = run(
        [
            ("set|Mode|0", OK),
            ("show|Limit", "100 hidden"),
            ("set|Mode|1", OK),
            ("set|Enabled|0", OK),
            ("show|Address", "31 grey"),
            ("set|Floor|200", OK),
            ("save", "EFI_ABORTED"),
            ("set|Limit|200", OK),
            ("save", OK),
            ("set|Limit|300", OK),
            ("save user defaults", OK),
            ("discard", OK),
            ("show|Limit", "200 shown"),
            (f"set|{password}|65", OK),
            ("defaults", None),
            ("show|Limit", "100 shown"),
            ("show|Address", "31 shown"),
            ("restore user defaults", OK),
            ("show|Limit", "300 shown"),
            (f"show|{password}", "65 shown"),
            ("set|System Language|1", OK),
            ("defaults", None),
            ("show|System Language", "1 shown"),
            ("save", OK),
        ]
    )
    assert starting(lines, "box: ") == ["Submit error: The limit is below the floor."]
    assert machine.nvram.get("VOXKUBSetup")[40] == 65
    assert machine.nvram.get("SampleStored")[0] == 1


def test_send_form_shows_only_the_given_forms_and_does_not_nest(machine):
    machine.replace_setup_driver("scripted_setup_driver")
    machine.add_driver("sample_forms_driver")
    machine.add_program("send_form", "2")
    script = "show|Level\nshow|Fast Boot\nset|Level|8\nsave\nsend form"
    machine.nvram.set("Script", script.encode("utf-16-le"), SCRIPT_GUID)

    lines = machine.power_on().wait_for_program("send_form")

    rest = ["no such control", OK, OK, "EFI_UNSUPPORTED"]
    assert starting(lines, "script: ") == ["3 shown", *rest, "8 shown", *rest]
    assert starting(lines, "send_form: ") == [f"{OK}, request 0"] * 2


def test_ipxe_is_read_and_its_own_answer_to_a_save_is_reported(machine, run):
    # Its option ROM behind an rtl8139, whose name/value store only the driver itself serves. The
    # emulated EEPROM takes no write, so iPXE refuses every save with a status of its own.
    rom = "/usr/lib/ipxe/qemu/efi-rtl8139.rom"
    machine.qemu_arguments += ["-netdev", "user,id=n,restrict=on"]
    machine.qemu_arguments += ["-device", f"rtl8139,netdev=n,romfile={rom}"]
    lines = run([("show|Host name", "'' shown"), ("type|Host name|orvo", OK), ("save", None)])
    assert starting(lines, "script: ")[-1] == "EFI_PROTOCOL_ERROR"
    assert not [line for line in lines if line.startswith("Cannot save") and "PROTOCOL" not in line]
