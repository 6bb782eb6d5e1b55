"""What the spinning fans and a dragged curve point cost."""

import statistics
import time

FAN_ICON_PIXELS = 40 * 40
MANUAL = 3
MIDDLE_POINT = (558, 377)  # 45 degrees and 50 per cent.


def frames_during(machine, action):
    """The microseconds and the largest rectangle sent, for each turn that painted."""
    start = len(machine.log.lines)
    action()
    frames = machine.log.find_all(r"^frame: (\d+) us, largest (\d+)", start)
    return [int(frame[1]) for frame in frames], [int(frame[2]) for frame in frames]


def test_spinning_fans_and_a_dragged_point(machine, report_ratio):
    machine.replace_setup_driver("measured_setup_driver")
    machine.settings["fans.cpu.profile"] = MANUAL
    machine.settings["fans.cpu.middle_temperature_pwm"] = 45
    machine.settings["fans.cpu.middle_duty_pwm"] = 50
    machine.power_on().gui.enter("VY System Tuning")
    machine.keyboard.press("F")

    # One frame a second also brings a new reading.
    _, sizes = frames_during(machine, lambda: time.sleep(3))
    usual = statistics.median(sizes)
    report_ratio(
        "dashboard: largest copy of a frame / fan icon", usual / FAN_ICON_PIXELS, at_most=1
    )

    machine.keyboard.press("f6")
    machine.gui.wait_for("Z-Fan Control")
    repaints, _ = frames_during(machine, lambda: machine.keyboard.press(*"R" * 9))
    machine.pointer.move(MIDDLE_POINT)
    steps, _ = frames_during(machine, lambda: machine.pointer.drag(MIDDLE_POINT, (640, 280), 40))
    print("repaints", repaints, "steps", steps)
    ratio = statistics.median(steps) / statistics.median(repaints)
    report_ratio("fans: step of a drag / full repaint", ratio, at_most=0.5)
