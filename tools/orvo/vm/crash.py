"""Turns the platform's report of a CPU exception into a place in our sources."""

import re
import struct
import subprocess

from orvo.vm import firmware

_ELF_ENTRY_POINT = struct.Struct("<24xQ")


def describe_exception(serial_lines):
    """The report from the serial port, and the function at fault if it is in an image of ours."""
    report = "\n".join(serial_lines)
    report = report[report.index("!!!! X64") :]
    found = re.search(r"RIP +- (\w+).*ImageBase=(\w+), EntryPoint=(\w+)", report, re.DOTALL)
    if not found:
        return report
    address, base, entry_point = (int(number, 16) for number in found.groups())
    for image in sorted(firmware.IMAGES.glob("*.elf")):
        with open(image, "rb") as file:
            if _ELF_ENTRY_POINT.unpack(file.read(_ELF_ENTRY_POINT.size)) != (entry_point - base,):
                continue
        command = ["addr2line", "-Cfip", "-e", image, hex(address - base)]
        report += f"\nIn {image.stem}: {subprocess.check_output(command, text=True).strip()}"
    return report
