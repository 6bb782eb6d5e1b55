"""UEFI variables: their attributes, and the record that holds one."""

from dataclasses import dataclass
from uuid import UUID

GLOBAL_VARIABLE = UUID("8BE4DF61-93CA-11D2-AA0D-00E098032B8C")

NON_VOLATILE = 0x1
BOOTSERVICE_ACCESS = 0x2
RUNTIME_ACCESS = 0x4

# A bit of OsIndications: the operating system asks for the firmware's setup at the next boot.
BOOT_TO_FW_UI = 0x1


@dataclass(frozen=True)
class Variable:
    name: str
    vendor: UUID
    attributes: int
    data: bytes
