"""What the toolkit's frames cost under emulation."""

CURSOR_PIXELS = 32 * 32


def test_frames(machine, report_ratio):
    machine.add_program("toolkit_demo", "measure")
    machine.power_on().wait_for_program("toolkit_demo")
    matches = machine.log.find_all(r"^demo: ([\w ]+): (\d+) us, (\d+) pixels$")
    time = {match[1]: int(match[2]) for match in matches}
    pixels = {match[1]: int(match[3]) for match in matches}

    report_ratio("toolkit: pixels sent in 100 idle turns", pixels["idle"], at_most=0)
    report_ratio(
        "toolkit: pixels of a cursor move / cursor", pixels["cursor"] / CURSOR_PIXELS, at_most=2
    )
    report_ratio(
        "toolkit: focus move / full repaint", time["focus"] / time["repaint"], at_most=0.15
    )
