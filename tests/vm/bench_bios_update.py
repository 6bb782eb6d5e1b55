"""What the progress bar adds to the flash of 16 MiB."""

from bios_update import power_on_with_capsule

from orvo.update.image import UpdateImage


def test_progress(machine, report_ratio):
    machine.add_flash()
    power_on_with_capsule(machine, UpdateImage().pack())
    line = machine.log.wait(r"^flash: written in (\d+) ticks, (\d+) of them for the progress")
    whole, progress = int(line[1]), int(line[2])
    report_ratio(
        "update: progress / the flash without it", progress / (whole - progress), at_most=0.1
    )
