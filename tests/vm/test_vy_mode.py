"""VY Mode and the Z-Fan page over the simulated board, by keys and by pointer."""

import cmath
import functools
import itertools
import math
import time

import pytest
from PIL import Image

from orvo.uefi.boot import (
    ACTIVE,
    HIDDEN,
    file_node,
    load_option,
    pack_numbers,
    partition_node,
    unpack_numbers,
)
from orvo.vm import firmware
from orvo.vm.screen import difference

CPU_FAN_ICON = (20, 489, 60, 529)
CHASSIS_FAN_ICON = (186, 489, 226, 529)
NEWEST_SAMPLES = (500, 113, 506, 193)
MINI_CHART = (417, 464, 687, 633)
PREVIOUS_ARROW = (751, 284)
PLOT = (335, 254, 830, 500)
FAN_OFF = (763, 582, 785, 604)

POWER_SAVING, MANUAL, DC = 0, 3, 2


@pytest.fixture(params=["keys", "pointer"])
def press(request, machine):
    """Presses the button with that title. Without a pointer, the key leads to it."""
    machine.has_tablet = request.param == "pointer"

    def press_button(title, key="right"):
        machine.gui.click(title) if machine.has_tablet else machine.gui.choose(title, key=key)

    return press_button


def enter(machine):
    machine.switches["steady"] = True
    machine.power_on()
    return machine.gui.enter("VY System Tuning")


def save(machine):
    machine.keyboard.press("f10")
    machine.gui.wait_for("Save configuration and reset?")
    machine.keyboard.press("enter", wait=False)
    machine.wait_for_reset()


def fan_chip(machine):
    start = len(machine.log.lines)
    machine.command("fan-chip")
    return [match[1] for match in machine.log.find_all(r"((?:bank|drive) .*)", start)]


def on_plot(machine, degrees, percent):
    width, height = machine.screen.capture().size
    left, top, right, bottom = PLOT
    x, y = left + (right - left) * degrees / 100, bottom - (bottom - top) * percent / 100
    return round(x * width / 1024), round(y * height / 768)


# A fan's five blades look alike again after this many degrees.
BLADES_REPEAT = 72


def fan_angle(image, box):
    """How far the blades of the fan in the box are turned clockwise, from 0 up to 72 degrees."""
    icon = image.crop(box)
    return _blade_angle(icon.tobytes(), icon.size)


@functools.cache
def _blade_angle(pixels, size):
    icon = Image.frombytes("RGB", size, pixels)
    # The blades are drawn in the accent colour, which has much more green than red.
    weights = {}
    for x, y in itertools.product(range(size[0]), range(size[1])):
        red, green, _ = icon.getpixel((x, y))
        weights[complex(x, y)] = max(green - red, 0)
    middle = sum(place * weight for place, weight in weights.items()) / sum(weights.values())
    # When the blades turn by a degree, this sum turns by five.
    blades = sum(w * cmath.exp(5j * cmath.phase(place - middle)) for place, w in weights.items())
    return math.degrees(cmath.phase(blades)) / 5 % BLADES_REPEAT


# The fastest icon shows a new frame, 12 degrees on, about every 33 ms. Two screenshots further
# apart than this could see it turned by half of 72 degrees or more, and so the wrong way round.
LONGEST_GAP_SECONDS = 0.08


def _nearest_turn(before, after):
    """The turn from one angle of the blades to the other, of less than half of 72 degrees."""
    return (after - before + BLADES_REPEAT / 2) % BLADES_REPEAT - BLADES_REPEAT / 2


def fan_turns(machine, icons, degrees):
    """How far the fans in the boxes turn together, until the slowest has turned `degrees`."""

    def angles():
        image = machine.screen.capture()
        return time.monotonic(), [fan_angle(image, box) for box in icons]

    (last_time, last), turned = angles(), [0] * len(icons)

    def have_turned():
        nonlocal last_time, last
        now_time, now = angles()
        # A busy machine may take longer for a screenshot: such a pair is left out.
        if now_time - last_time <= LONGEST_GAP_SECONDS:
            for i, (before, after) in enumerate(zip(last, now)):
                turned[i] += _nearest_turn(before, after)
        last_time, last = now_time, now
        return min(turned) >= degrees

    machine.wait_until(have_turned, "the fans to turn")
    return turned


def test_the_readings_the_chart_and_the_icons_follow_the_sensors(machine):
    machine.switches["hold"] = "cpu=400 board=310 core=1100 cpu-fan=1500 fan1=800"
    enter(machine)
    before = machine.gui.wait_for("40°C", "31°C", "1.100 V", "1500 RPM", "800 RPM").image
    fast, slow = fan_turns(machine, [CPU_FAN_ICON, CHASSIS_FAN_ICON], 3 * BLADES_REPEAT)
    assert fast > 1.4 * slow

    changes = "cpu 700, board 440, core 1250, cpu-fan 2100, fan1 0, fan2 902, fan3 903, pump 2904"
    for change in changes.split(", "):
        machine.command(f"sensor {change}")
    readings = ("70°C", "44°C", "1.250 V", "2100 RPM", "902 RPM", "903 RPM", "2904 RPM")
    after = machine.gui.wait_for(*readings, absent=["800 RPM"]).image
    assert difference(before, after, NEWEST_SAMPLES)
    machine.screen.wait_until_still(CHASSIS_FAN_ICON)
    machine.screen.wait_for_change(after, CPU_FAN_ICON)


def test_the_modes_switch_and_the_choices_are_stored(machine, press):
    gui = machine.gui
    enter(machine)
    for _ in range(2):
        machine.keyboard.press("f7")
        gui.wait_for("BIOS Information", absent=["VY System Tuning"])
        machine.keyboard.press("f7")
        gui.wait_for("VY System Tuning")

    if machine.has_tablet:
        machine.pointer.click((80, 403))
        gui.click("Profile#1")
        machine.pointer.click(PREVIOUS_ARROW)
    else:
        machine.keyboard.press("enter")
        gui.choose("Profile#1", key="up")
        press("Normal")
        gui.wait_for("ORVO Optimal")
        machine.keyboard.press("enter")
    gui.wait_for("Power Saving", "DDR4-3200 16-18-18-38-1.35V")

    press("Save & Exit(F10)")
    gui.wait_for("Save configuration and reset?")
    machine.keyboard.press("enter", wait=False)
    machine.wait_for_reset()
    assert machine.settings["setup.performance_mode"] == POWER_SAVING
    gui.enter("Power Saving", "Profile#1", "(DDR4 3200MHz)")
    press("Advanced Mode(F7)")
    gui.wait_for("BIOS Information")


def test_the_row_that_is_dragged_to_the_top_boots(machine):
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os")})
    numbers = list(range(0x10, 0x1C))
    for number in numbers:
        attributes = ACTIVE | HIDDEN if number == 0x11 else ACTIVE
        program = partition_node(disk) + file_node("os.efi")
        option = load_option(f"System {number:X}", program, attributes=attributes)
        machine.nvram.set(f"Boot{number:04X}", option)
    machine.nvram.set("BootOrder", pack_numbers(*numbers))
    enter(machine)
    before = unpack_numbers(machine.variable("BootOrder").data)

    x, y = machine.gui.place_of("System 10")
    machine.pointer.drag(machine.gui.place_of("System 12"), (x, y - 10))
    machine.gui.wait_until(lambda s: s.find("System 10").center[1] > y + 40, "the new order")
    save(machine)
    machine.log.wait("^os: up, BootCurrent 0012")
    swapped = [{0x10: 0x12, 0x12: 0x10}.get(number, number) for number in before]
    assert unpack_numbers(machine.nvram.get("BootOrder")) == swapped


def test_the_boot_menu_boots_a_device_at_once(machine, press):
    enter(machine)
    press("Boot Menu(F8)") if machine.has_tablet else machine.keyboard.press("f8")
    machine.gui.wait_for("Boot Menu", absent=["VY System Tuning"])
    machine.gui.click("UEFI OS") if machine.has_tablet else machine.keyboard.press("enter")
    machine.log.wait("^os: up, BootCurrent 0001")


def test_profiles_the_drive_type_fan_off_and_optimizing(machine, press):
    gui = machine.gui
    dashboard = enter(machine).image
    press("ZFan Control")
    curves = [gui.wait_for("Z-Fan Control").image.crop(PLOT).tobytes()]
    for profile in ("Silent", "Turbo", "Full Speed", "Manual"):
        chip = fan_chip(machine)
        press(profile)
        gui.wait_for_focus(profile)
        shown = machine.screen.wait_until(lambda image: image.crop(PLOT).tobytes() not in curves)
        curves.append(shown.crop(PLOT).tobytes())
        assert fan_chip(machine) != chip

    to_the_fans = [] if machine.has_tablet else ["up", "up"]
    machine.keyboard.press(*to_the_fans)
    press("Optimize All", key="up")
    machine.log.wait("^fan tuning: EFI_SUCCESS")
    machine.keyboard.press(*to_the_fans)
    press("CHA1 FAN", key="down")
    press("Manual")
    press("DC") if machine.has_tablet else machine.keyboard.press("up", "enter")
    unticked = gui.wait_for("Fan off").image

    def tick_fan_off():
        press("Fan off") if machine.has_tablet else machine.keyboard.press("right", "enter", "down")
        machine.screen.wait_for_change(unticked, FAN_OFF)

    tick_fan_off()
    press("Undo", key="left")
    machine.screen.wait_until(lambda now: not difference(unticked, now, FAN_OFF), "no tick")
    tick_fan_off()
    press("Apply")
    press("Exit (ESC)", key="down")
    assert difference(dashboard, gui.wait_for("VY System Tuning").image, MINI_CHART)

    save(machine)
    stored = [
        f"fans.{name}" for name in ("cpu.profile", "chassis1.control_mode", "chassis1.allow_stop")
    ]
    assert [machine.settings[name] for name in stored] == [MANUAL, DC, 1]


@pytest.mark.parametrize("full_hd", [False, True], ids=["1024x768", "1920x1080"])
def test_a_dragged_point_stops_short_and_is_applied_and_stored(machine, full_hd):
    gui = machine.gui
    if full_hd:
        machine.adapter = "VGA"
        machine.add_driver("full_hd_driver", before=firmware.SETUP_DRIVER)
    machine.settings["fans.cpu.profile"] = MANUAL
    enter(machine)
    machine.keyboard.press("f6")
    gui.wait_for("Z-Fan Control")
    gui.click("Manual")
    chip = fan_chip(machine)
    upper = machine.settings["fans.cpu.upper_temperature"]
    middle = [machine.settings[f"fans.cpu.middle_{name}_pwm"] for name in ("temperature", "duty")]

    # While a fan has the focus, a press on a point goes to the chart, and gives the focus back.
    plot = (*on_plot(machine, 0, 100), *on_plot(machine, 100, 0))
    shown = gui.wait_for_focus("Manual").image
    gui.go_to("CPU FAN", key="up")
    machine.pointer.drag(on_plot(machine, *middle), on_plot(machine, 35, 90))
    machine.pointer.move((0, 0))
    gui.wait_for_focus("Manual")
    machine.screen.wait_until(lambda now: not difference(shown, now, plot), "the same curve")

    machine.pointer.drag(on_plot(machine, *middle), on_plot(machine, 35, 90))
    gui.click("Undo")
    machine.pointer.drag(on_plot(machine, *middle), on_plot(machine, 95, 50))
    assert fan_chip(machine) == chip
    gui.click("Apply")
    machine.wait_until(lambda: fan_chip(machine) != chip, "the chip to be programmed")

    machine.keyboard.press("esc")
    save(machine)
    assert machine.settings["fans.cpu.middle_temperature_pwm"] == upper - 5
    assert machine.settings["fans.cpu.middle_duty_pwm"] == 50


def test_an_nvme_drive_on_the_processors_lanes_is_on_the_first_m2_socket(machine, tmp_path):
    drive = tmp_path / "nvme.img"
    with drive.open("wb") as image:
        image.truncate(500_107_862_016)  # Sparse.
    machine.switches |= {"processor": 0x800F82, "chipset-port": 7}
    # A root port is found only beside a function 0, which in slot 1 is the USB controller.
    machine.qemu_arguments += ["-global", "qemu-xhci.multifunction=on"]
    devices = [
        "pci-testdev,addr=8.0,multifunction=on",
        "pcie-root-port,id=cpu,chassis=8,addr=8.1",
        "nvme,bus=cpu,addr=0.0,drive=nv0,serial=ORVO-NV-1",
    ]
    machine.qemu_arguments += ["-drive", f"file={drive},if=none,id=nv0,format=raw"]
    machine.qemu_arguments += [word for device in devices for word in ("-device", device)]
    enter(machine)
    machine.gui.wait_for("M.2_1:", "QEMU NVMe Ctrl (500.1GB)")
