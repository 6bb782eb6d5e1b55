"""What the tests and the benchmark of the BIOS update share."""

ERASED = b"\xff"
SUCCESS = "Update successfully! System will be reset!"


def power_on_with_capsule(machine, capsule):
    machine.switches |= {"boot-mode": "flash-update", "capsule": capsule}
    return machine.power_on()


def is_untouched(flash):
    return not flash.read_bytes().strip(ERASED)
