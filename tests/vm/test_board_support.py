"""The board layer over the simulated board, driven by a console in the graphical setup's place."""

import re
import struct
from uuid import UUID

import pytest

from orvo.uefi.boot import file_node, load_option, pack_numbers, partition_node
from orvo.uefi.variables import GLOBAL_VARIABLE
from orvo.vm import firmware
from orvo.vm.furnish import add_desktop_drives
from orvo.vm.screen import difference

LABEL, VALUE, ALERT = "^[;37;m", "^[;45;m", "^[;42;m"
BOOT_FLOW_SETUP = 4

SETUP = UUID("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9")
SECURITY_DATABASE = UUID("D719B2CB-3D3A-4596-A3BC-DAD00E67656F")
X509 = UUID("A5C059A1-94E4-4AA7-87B5-AB155C2BF072")
CAPSULE_WRAPPER = UUID("8489C5E5-CE4B-52C2-8E0B-E65563A2EC23")
UPDATE_IMAGE = UUID("4A3CA68B-7723-48FB-803D-578CC1FEC44D")


class Console:
    """The keys are those of tests/programs/board_console_driver."""

    def __init__(self, machine):
        self._machine = machine
        machine.replace_setup_driver("board_console_driver")
        machine.switches["boot-flow"] = BOOT_FLOW_SETUP
        machine.settings["prompt_timeout.seconds"] = 0

    def enter(self):
        self._machine.power_on().log.wait("^console: ready")

    def press(self, key="t"):
        """Returns what was logged, by name."""
        log = self._machine.log
        log.skip()
        start = log.cursor
        self._machine.keyboard.press(key, wait=False)
        log.wait("^console: ready")
        return dict(line.groups() for line in log.find_all("^(.+?) = (.*)", start))


@pytest.fixture
def console(machine):
    return Console(machine)


def answer(machine, command, pattern):
    start = len(machine.log.lines)
    machine.command(command)
    return [match[1] for match in machine.log.find_all(pattern, start)]


def reading(machine, name):
    return int(answer(machine, f"sensor {name}", r"^sensor: \S+ (\d+)")[0])


def wait_for_reading(machine, name, value):
    machine.wait_until(lambda: reading(machine, name) == value, f"{name} at {value}", pause=0.2)


def ports(shown):
    return [shown[f"port {port}"].removeprefix(LABEL).replace(VALUE, "") for port in range(8)]


def test_texts_show_the_board_and_follow_its_readings(machine, console):
    add_desktop_drives(machine)
    machine.add_disk()
    machine.settings["fans.chassis1.low_limit"] = 5
    machine.settings["timings.cas_latency"] = 14
    machine.switches["hold"] = "cpu=850 12v=10799 ratio=36250 fan1=600"
    console.enter()

    expected = {
        "item 0": "KR7 B900-PRO2 SERIES    BIOS Ver. 4026",
        "item 4": "36.25x",
        "item 6": f"{ALERT}85 deg C",
        "item 8": "16384 MB (DDR4 2400MHz)",
        "item 15": f"{ALERT}10.799 V",
        "item 17": f"{ALERT}600 RPM",
        "dimm 0": f"{LABEL}DIMM_A1: {VALUE}N/A",
        "dimm 1": f"{LABEL}DIMM_A2: {VALUE}Veltra 8192MB 2400MHz",
        "readout 1981": "   14|   14",
        "readout 1993": "  420|  420",
        "readout 2027": "    1|    1",
        "readout 2029": "   24|   24",
        "readout 2033": "   60|   60",
        "readout 1913": "1.200V",
    }
    shown = console.press()
    assert {name: shown[name] for name in expected} == expected
    assert "readout 1950" not in shown
    assert ports(shown) == [
        "SATA6G_1: Veltra Boot Module (0.0GB)",
        "SATA6G_2: N/A",
        "SATA6G_3: Norrbeck HD20 (2000.3GB)",
        "SATA6G_4: Norrbeck DVD-RW 24X ATAPI",
        "SATA6G_5: N/A",
        "SATA6G_6: N/A",
        "M.2_1: Veltra M2 SSD 512 (512.1GB)",
        "M.2_2: N/A",
    ]

    for change in ("cpu 849", "12v 10800", "ratio 36050", "fan1 601", "fan2 0"):
        machine.command(f"sensor {change}")
    machine.command("dram b 0x200 0x23000012")
    shown = console.press()
    texts = [shown[f"item {item}"] for item in (6, 15, 4, 17, 18)]
    assert texts == ["84 deg C", "10.800 V", "36.05x", "601 RPM", f"{LABEL}N/A"]
    assert (shown["readout 1981"], shown["readout 1987"]) == ("   14|   18", "   39|   35")

    # Left alone it cools down, and then wanders.
    machine.command("sensor cpu free")
    machine.wait_until(lambda: 350 < reading(machine, "cpu") < 550, "a cool processor", pause=0.2)
    cool = reading(machine, "cpu")
    machine.wait_until(lambda: reading(machine, "cpu") != cool, "a drift", pause=0.2)


def test_a_newer_processor_has_its_drives_and_timings_elsewhere(machine, console):
    machine.switches |= {"processor": 0x800F82, "chipset-port": 7}
    machine.switches |= {"readout-path": 2, "memory-slots": 0b0001}
    # A root port is found only beside a function 0, which in slot 1 is the USB controller.
    machine.qemu_arguments += ["-global", "qemu-xhci.multifunction=on"]
    machine.qemu_arguments += ["-device", "pci-testdev,addr=8.0,multifunction=on"]
    for name, slot, function, controller, channel in (("cpu", 8, 1, 2, 3), ("chipset", 1, 3, 1, 2)):
        devices = [
            f"pcie-root-port,id={name},chassis={slot},addr={slot}.{function}",
            f"ahci,id={name}-sata,bus={name},addr=0.{controller}",
            f"pci-testdev,bus={name},addr=0.0,multifunction=on",
            f"ide-hd,bus={name}-sata.{channel},drive={name}-disk,model={name}",
        ]
        machine.qemu_arguments += ["-blockdev", f"null-co,node-name={name}-disk,read-zeroes=on"]
        machine.qemu_arguments += [word for device in devices for word in ("-device", device)]
    console.enter()

    shown = console.press()
    assert [port for port in ports(shown) if "N/A" not in port] == [
        "SATA6G_5: chipset (1.0GB)",
        "M.2_1: cpu (1.0GB)",
    ]
    assert shown["readout 1981"] == "   17|" and "readout 1993" not in shown
    assert machine.log.find_all("^Processor settings: 16 bytes")


def test_a_manual_curve_reaches_the_chip_the_fan_and_the_stored_settings(machine, console):
    machine.switches |= {"steady": True, "hold": "cpu=400"}
    console.enter()
    console.press("m")

    banks = [bytes.fromhex("".join(answer(machine, "fan-chip", f"bank {n} (.*)"))) for n in (0, 2)]
    assert list(banks[0][0x60:0x65]) == [0x80, 30, 60, 100, 0x1D]
    assert (banks[0][0x15], banks[0][0x0A]) == (0x80, 0)
    assert list(banks[1][0x10:0x12]) == [50, 0x80]
    assert answer(machine, "fan-chip", "drive (.*)") == ["4 4"]

    # The fan makes 400 RPM, and 8 more for each step of duty.
    for tenths, duty in ((400, 136), (250, 100), (600, 255), (500, 172)):
        machine.command(f"sensor cpu {tenths}")
        wait_for_reading(machine, "cpu-fan", 400 + 8 * duty)

    before = machine.nvram.get("ZFan")
    assert before[:2] == b"\1\0"
    console.press("s")
    stored = machine.nvram.get("ZFan")
    assert [stored[i] for i in (0, 1, 11, 13, 7, 9, 5, 6)] == [3, 3, 30, 39, 50, 78, 60, 82]
    assert stored[18:] == before[18:]

    assert console.press("f")["minimum duty"] == "51"
    wait_for_reading(machine, "cpu-fan", 400 + 8 * 255)
    assert console.press("o")["minimum duty"] == "36"


def test_a_performance_mode_is_stored_by_a_save_and_runs_after_the_reset(machine, console):
    def stored():
        names = ("setup.performance_mode", "tuning.power_saving", "tuning.performance_boost")
        return "%d, saving %d, boost %d" % tuple(machine.settings[name] for name in names)

    console.enter()
    modes = {"0": "0, saving 1, boost 0", "1": "1, saving 0, boost 0", "2": "2, saving 0, boost 1"}
    for key, state in modes.items():
        assert console.press(key)["mode"] == state != stored()
        console.press("s")
        assert stored() == state
    assert console.press("h")["mode"] == "3, saving 0, boost 0"
    assert console.press("p")["memory profile"].startswith("DDR4-3200")

    console.enter()
    shown = console.press()
    assert shown["mode"] == modes["2"]
    assert [shown[f"item {item}"] for item in (2, 9, 10)] == ["3925 MHz", "3200 MHz", "1.350 V"]
    shown = console.press("d")
    assert (shown["mode"], shown["memory profile"]) == (modes["1"], "Disabled")


def capsule(guid, body):
    return guid.bytes_le + struct.pack("<III", 28, 0, 28 + len(body)) + body


def signature_list(certificate):
    sizes = struct.pack("<III", 28 + 16 + len(certificate), 0, 16 + len(certificate))
    return X509.bytes_le + sizes + bytes(16) + certificate


def test_the_handlers_of_post_and_setup_run_in_their_order(machine, console):
    keys = signature_list(b"factory" * 10)
    machine.nvram.set("dbDefault", keys, GLOBAL_VARIABLE)
    machine.nvram.set("db", keys + signature_list(b"added" * 10), SECURITY_DATABASE)
    machine.nvram.set("dbx", keys, SECURITY_DATABASE)
    machine.nvram.set("VgaNotFoundFlag", b"\1", SETUP)
    machine.settings["secure_boot_setup.enabled"] = 1
    machine.settings["setup.csm_request"] = 0
    machine.switches |= {"reset-request": "warm", "boot-mode": "flash-update"}
    machine.switches["capsule"] = capsule(CAPSULE_WRAPPER, capsule(UPDATE_IMAGE, bytes(1000)))

    machine.power_on().wait_for_reset()
    machine.log.wait("^console: ready")
    assert [notice[1] for notice in machine.log.find_all("^notice: (.*)")] == [
        "console ready",
        "keys checked",
        "entering setup",
        "setup services ready",
    ]
    assert machine.nvram.get("VgaNotFoundFlag") is None

    shown = console.press("s")
    assert shown["hand-off"] == "mode 12, update of 1028 bytes"
    assert machine.settings["setup.csm_state"] == 2
    assert machine.nvram.get("SetUpdateCountVar") == struct.pack("<I", 1)

    assert shown["key stores"] == "000000000000"
    assert console.press("u")["key stores"] == "010000030000"
    assert console.press("d")["key stores"] == "010000030000"

    assert answer(machine, "cmos 0x84", "^cmos: (.*)") == ["FF"]
    console.press("r")
    assert answer(machine, "cmos 0x84", "^cmos: (.*)") == ["FD"]


def test_the_handlers_of_a_boot_run_in_their_order(machine):
    tiny_os = firmware.image("tiny_os")
    disk = machine.add_disk({"os.efi": tiny_os})
    machine.nvram.set(
        "Boot0001", load_option("A", partition_node(disk) + file_node("os.efi"), "fail")
    )
    machine.nvram.set("BootOrder", pack_numbers(1))
    machine.settings["prompt_timeout.seconds"] = 0
    machine.switches["legacy-bios"] = True
    machine.power_on()
    for line in (
        "legacy region: 'RSD ', 36 bytes at F0000",
        "legacy region: 'IFE$', 5 bytes at F0030",
        "legacy region: '_SM_', 31 bytes at F0040",
        "notice: before boot",
        "os: up, BootCurrent 0001",
        "notice: after boot",
        *["legacy boot: type 2"] * 3,  # Once for each disk.
    ):
        machine.log.wait(f"^{re.escape(line)}")
    assert answer(machine, "legacy-region", "starts (.*)") == ["'', closed"]

    # The policy's boot manager runs in place of the option's program, but not from a USB drive.
    machine.power_off()
    manager = "EFI/Vendor/Boot/bootmgfw.efi"
    drive = machine.add_usb_drive({manager: tiny_os})
    machine.switches["os-folder"] = "Vendor"
    assert machine.power_on().log.wait("^os: up.*options '(.*)'")[1] == "fail"
    machine.power_off()
    disk.write(manager, drive.read(manager))
    assert machine.power_on().log.wait("^os: up.*options '(.*)'")[1] == ""


def test_the_board_can_have_the_prompt_blanked(machine):
    def screen_at_the_prompt(keep):
        machine.settings["board_features.keep_post_prompt"] = keep
        machine.power_on().log.wait("^post: prompt")
        screen = machine.screen.capture()
        machine.power_off()
        return screen

    machine.add_driver("post_watch_driver")
    kept, blanked = screen_at_the_prompt(1), screen_at_the_prompt(0)
    prompt = difference(kept, blanked)
    assert prompt and blanked.crop(prompt).getbbox() is None
