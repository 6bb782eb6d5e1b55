"""The devices of the machine that ./run starts."""

from orvo.update.image import UpdateImage
from orvo.vm import linux
from orvo.vm.drive import MIB

_DISK_SIZE = 2000 * MIB  # The image is sparse.


def add_desktop_drives(machine):
    """Gives the setup's list of ports something to show beside the first disk."""
    machine.disk_model = "Veltra Boot Module"
    machine.add_blank_drive("Veltra M2 SSD 512", 512_110_190_592)
    machine.add_blank_drive("Norrbeck HD20", 2_000_398_934_016)
    machine.add_blank_drive("Norrbeck DVD-RW 24X")


def furnish(machine):
    """Whatever image the machine's folder lacks is made afresh."""
    machine.add_disk(linux.disk_files(), size=_DISK_SIZE)
    add_desktop_drives(machine)
    update = UpdateImage()
    machine.add_usb_drive({f"BIOS/{update.file_name}": update.pack()})
    machine.add_flash()
