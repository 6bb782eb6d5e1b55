"""The devices of the machine that ./run starts."""

from orvo.vm import linux


def furnish(machine):
    """Whatever image the machine's folder lacks is made afresh."""
    machine.add_disk(linux.disk_files())
    machine.add_usb_drive()
    machine.add_flash()
