"""The devices of the machine that ./run starts."""


def furnish(machine):
    """Whatever image the machine's folder lacks is made afresh."""
    machine.add_disk()
    machine.add_usb_drive()
    machine.add_flash()
