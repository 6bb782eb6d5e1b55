"""A virtual machine with the reference board and the setup driver.

    with Machine(folder) as machine:
        machine.nvram.set("BootNext", b"\\1\\0")
        machine.add_disk({"EFI/BOOT/BOOTX64.EFI": firmware.image("hello")})
        machine.power_on()
        machine.screen.wait_for_text("Please press DEL")
        machine.keyboard.press("del")
        machine.log.wait("entering setup")

Every wait is for a condition. It ends at once, with the log's tail, when the machine has crashed.
"""

import functools
import hashlib
import json
import shutil
import socket
import tempfile
import time
from pathlib import Path
from uuid import NAMESPACE_OID, UUID, uuid5

from orvo.build import locked
from orvo.paths import CACHE
from orvo.uefi.variables import Variable
from orvo.vm import firmware
from orvo.vm.console_text import Font
from orvo.vm.crash import describe_exception
from orvo.vm.drive import MIB, Drive
from orvo.vm.gui import Gui
from orvo.vm.input import Keyboard, Pointer
from orvo.vm.log import Log
from orvo.vm.nvram import Nvram
from orvo.vm.pace import scaled
from orvo.vm.qemu import MachineError, Qemu
from orvo.vm.screen import Screen
from orvo.vm.settings import Settings
from orvo.volume.manifest import Entry

# Long enough on a quiet host, and longer as the emulator is slower here; only a failing test ever
# waits it out.
TIMEOUT_SECONDS = 120

_POLL_SECONDS = 0.01
_TAIL_LINES = 30
_FLASH_SIZE = 16 * MIB

_HALTED = "^Halted: "
_CPU_EXCEPTION = "X64 Exception Type"


class Machine:
    """The folder keeps its variables, disks and logs. Fit it out, then call power_on.

    volume          the Manifest of the firmware volume, to be changed at will
    has_board       whether the board's loader starts; without it the VM firmware runs alone
    switches        what the board's stand-ins read: True, False, a number, a text or bytes by name
    adapter         QEMU's graphics device, or None
    has_os          whether a machine that was given no disk gets one with tests/programs/tiny_os
    disk_model      what the disks call themselves
    has_tablet      whether the pointer is plugged in
    qemu_arguments  anything else; there is no network unless it is added here
    descriptors     the open files that those arguments name
    """

    def __init__(self, folder):
        self.folder = Path(folder).resolve()
        self.folder.mkdir(parents=True, exist_ok=True)
        self._scratch_owner = tempfile.TemporaryDirectory(prefix="orvo-")
        self._scratch = Path(self._scratch_owner.name)
        self._qemu = None
        self._commands = None
        self._boot_start = (0, 0)  # The lines at which this boot starts in the two logs.
        self._has_failed = False
        self._disks, self._blank_drives, self._usb_drives, self._programs = [], [], [], []

        self.volume = firmware.manifest()
        self.has_board = True
        self.switches = {"trace-keys": True}
        self.adapter = "ramfb"
        self.has_os = True
        self.disk_model = "QEMU HARDDISK"
        self.has_tablet = True
        self.qemu_arguments = []
        self.descriptors = []

        self.nvram = Nvram(self.folder / "vars.fd")
        if not self.nvram.path.exists():
            shutil.copyfile(firmware.PLATFORM_VARIABLES, self.nvram.path)
        self.settings = Settings(self.nvram)
        self.log = Log(self.folder / "debug.log", self.wait_until)
        self.serial = Log(self.folder / "serial.log", self.wait_until)
        self.keyboard = Keyboard(self)
        self.pointer = Pointer(self)
        self.screen = Screen(self, self._scratch, _console_font)
        self.gui = Gui(self)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.power_off()
        self._scratch_owner.cleanup()

    # Fitting out

    def add_disk(self, files=None, **options):
        """Adds a SATA disk and returns its Drive. An image that the folder has is left as it is."""
        return self._add_drive(self._disks, "disk", files, options)

    def add_blank_drive(self, model, size=None):
        """Adds a SATA disk of that many zeros, or else an empty optical drive. It has no image.

        These take the ports after those of the disks.
        """
        self._blank_drives.append((model, size))

    def add_usb_drive(self, files=None, **options):
        """The same for a USB drive. QEMU knows the first as "usb", the second as "usb2"."""
        return self._add_drive(self._usb_drives, "usb", files, options)

    def add_flash(self):
        """Adds the flash part that an update writes, a block device, and returns its Path."""
        path = self.folder / "flash.img"
        if not path.exists():
            path.write_bytes(b"\xff" * _FLASH_SIZE)
        self.qemu_arguments += ["-drive", _drive_option("flash", path)]
        self.qemu_arguments += ["-device", "virtio-blk-pci,drive=flash,addr=0x10"]
        return path

    def add_driver(self, name, before=None, **fields):
        """Puts tests/programs/NAME into the volume as a driver; `fields` are those of an Entry."""
        entry = Entry(name, uuid5(NAMESPACE_OID, name), driver=firmware.image(name), **fields)
        self.volume.add(entry, before)

    def add_program(self, name, arguments="", **fields):
        """Has the board run tests/programs/NAME in each boot, before the end of POST."""
        if name not in self.volume.entries:
            image = firmware.image(name)
            self.volume.add(Entry(name, uuid5(NAMESPACE_OID, name), application=image, **fields))
        texts = f"{name}\0{arguments}\0".encode("utf-16-le")
        self._programs.append(self.volume.entries[name].guid.bytes_le + texts)

    def replace_setup_driver(self, name):
        """Puts the driver tests/programs/NAME in the setup driver's place, with its sections."""
        self.volume.change(firmware.SETUP_DRIVER, driver=firmware.image(name))

    # Power

    @property
    def running(self):
        return self._qemu is not None and self._qemu.running

    def power_on(self):
        self.power_off()
        if self.has_os and not self._disks:
            self.add_disk({firmware.DEFAULT_LOADER: firmware.image("tiny_os")})
        self._begin_boot()
        self._commands, far_end = socket.socketpair()
        with far_end:
            arguments = self._board_arguments(far_end.fileno()) + self._device_arguments()
            self._qemu = Qemu(
                arguments + self.qemu_arguments, [far_end.fileno(), *self.descriptors]
            )
        return self

    def power_off(self):
        if self._qemu:
            self._qemu.kill()
            self._commands.close()
            self._qemu = None

    def reset(self):
        """Presses the reset button. A changed volume or switch takes a new power_on."""
        self.qmp("stop")
        self._begin_boot()
        self.qmp("system_reset")
        self.qmp("cont")

    # While it runs

    def qmp(self, command, **arguments):
        return self._qemu.execute(command, **arguments)

    def command(self, line):
        """Has the board carry out a command line, such as "sensor cpu 850"."""
        start = len(self.log.lines)
        self._commands.sendall(f"{line}\n".encode())
        answered = functools.partial(self.log.find_all, r"command: (done|refused)$", start)
        if self.wait_until(answered, f"an answer to {line!r}")[0][1] != "done":
            raise MachineError(f"The board refused {line!r}.")

    def variable(self, name, vendor=None):
        """The Variable, volatile or not, as the running firmware has it; or None."""
        start = len(self.log.lines)
        self.command(f"variable {name}")
        for shown in self.log.find_all(r"variable: (\S+) (\w+) (\w+)$", start):
            if vendor in (None, UUID(shown[1])):
                return Variable(name, UUID(shown[1]), int(shown[2], 16), bytes.fromhex(shown[3]))
        return None

    def wait_for_program(self, name, timeout=None):
        """Returns the lines logged while a program ran, which must end in success."""
        self.log.wait(f"^program {name}: starting$", timeout)
        first = self.log.cursor
        status = self.log.wait(f"^program {name}: ended with (.*)$", timeout)[1]
        if status != "EFI_SUCCESS":
            raise self._error(f"The program {name} ended with {status}.")
        return self.log.lines[first : self.log.cursor - 1]

    def wait_for_reset(self, timeout=None):
        """Waits until the firmware has reset the machine and the board is starting again."""
        start = self._boot_start[0]
        self.wait_until(
            lambda: self.log.find_all("^board: starting$", start)[1:], "a reset", timeout
        )
        self.log.skip_to_last("^board: starting$")
        self._boot_start = (self.log.cursor - 1, len(self.serial.lines))

    def wait_until(self, condition, what="a condition", timeout=None, pause=_POLL_SECONDS):
        """Returns the first true result of `condition`."""
        deadline = time.monotonic() + scaled(timeout or TIMEOUT_SECONDS)
        while True:
            trouble = self._trouble()
            if result := condition():
                return result
            if trouble or time.monotonic() > deadline:
                raise self._error(f"Waiting for {what}: {trouble or 'it did not come in time'}")
            time.sleep(pause)

    def check_for_exceptions(self):
        """Fails if any boot took a CPU exception that no wait has told of."""
        if not self._has_failed and self.serial.find_all(_CPU_EXCEPTION):
            raise self._error(f"A CPU exception.\n{describe_exception(self.serial.lines)}")

    def _trouble(self):
        """Why nothing more can be expected of this boot, or None."""
        if not self.running:
            return f"the machine is off. {self._qemu.complaints if self._qemu else ''}"
        log_start, serial_start = self._boot_start
        if self.serial.find_all(_CPU_EXCEPTION, serial_start):
            time.sleep(1)  # The registers follow.
            return f"a CPU exception.\n{describe_exception(self.serial.lines[serial_start:])}"
        if self.log.find_all(_HALTED, log_start):
            return "the firmware has halted."
        return None

    def _error(self, message):
        self._has_failed = True
        return MachineError("\n".join([message, "The log ends:", *self.log.lines[-_TAIL_LINES:]]))

    def _begin_boot(self):
        self.log.skip()
        self.serial.skip()
        self._boot_start = (self.log.cursor, self.serial.cursor)

    def _add_drive(self, drives, stem, files, options):
        path = self.folder / f"{stem}{len(drives) + 1 if drives else ''}.img"
        drives.append(Drive(path) if path.exists() else Drive.create(path, files, **options))
        return drives[-1]

    def _board_arguments(self, command_descriptor):
        arguments = [
            *("-name", "ORVO Setup", "-nodefaults", "-no-user-config", "-display", "none"),
            *("-machine", "q35", "-accel", "tcg", "-m", 512),
            *("-drive", f"if=pflash,format=raw,readonly=on,file={firmware.PLATFORM_CODE}"),
            *("-drive", f"if=pflash,format=raw,file={_escaped(self.nvram.path)}"),
            *(("-kernel", firmware.LOADER) if self.has_board else ()),
            *("-chardev", f"file,id=log,append=on,path={_escaped(self.log.path)}"),
            *("-device", "isa-debugcon,chardev=log"),
            *("-chardev", f"file,id=serial,append=on,path={_escaped(self.serial.path)}"),
            *("-device", "isa-serial,chardev=serial,index=0"),
            *("-chardev", f"socket,id=commands,fd={command_descriptor}"),
            *("-device", "isa-serial,chardev=commands,index=2"),
            *("-global", "fw_cfg_io.x-file-slots=128"),
        ]
        files = self.switches | {
            "volume": self.volume.pack(),
            "programs": b"".join(self._programs),
        }
        for name, value in files.items():
            if content := _switch_bytes(value):
                (self._scratch / name).write_bytes(content)
                arguments += ["-fw_cfg", f"opt/orvo/{name},file={self._scratch / name}"]
        return arguments

    def _device_arguments(self):
        devices = ["qemu-xhci,id=xhci,p2=8,p3=8", *filter(None, [self.adapter])]
        if self.has_tablet:
            devices.append("usb-tablet,id=tablet")
        if self._disks or self._blank_drives:
            devices.append("ahci,id=sata,addr=0x11")
        for port, drive in enumerate(self._disks):
            devices.append(
                f"ide-hd,drive={drive.path.stem},bus=sata.{port},model={self.disk_model}"
            )
        blanks = []
        for port, (model, size) in enumerate(self._blank_drives, len(self._disks)):
            kind = f"ide-hd,drive=blank{port}" if size else "ide-cd"
            devices.append(f"{kind},bus=sata.{port},model={model}")
            if size:
                blanks += ["-blockdev", f"null-co,node-name=blank{port},size={size},read-zeroes=on"]
        for drive in self._usb_drives:
            devices.append(f"usb-storage,drive={drive.path.stem},id={drive.path.stem},removable=on")
        arguments = blanks + [word for device in devices for word in ("-device", device)]
        for drive in self._disks + self._usb_drives:
            arguments += ["-drive", _drive_option(drive.path.stem, drive.path)]
        return arguments


def _escaped(path):
    return str(path).replace(",", ",,")


def _drive_option(name, path):
    return f"if=none,id={name},format=raw,cache=unsafe,file={_escaped(path)}"


def _switch_bytes(value):
    if isinstance(value, bytes):
        return value
    if isinstance(value, bool):
        return b"on" if value else b"off"
    return str(value).encode()


@functools.cache
def _console_font():
    """Asks the platform for its glyphs, in a machine of their own, once for each platform."""
    cached = (
        CACHE / "console-font" / hashlib.sha256(firmware.PLATFORM_CODE.read_bytes()).hexdigest()
    )
    with locked(cached.with_suffix(".lock")):
        if not cached.exists():
            with tempfile.TemporaryDirectory() as folder, Machine(folder) as machine:
                machine.volume.remove(firmware.SETUP_DRIVER)
                machine.switches["console-font"] = False
                machine.add_program("console_font")
                lines = machine.power_on().wait_for_program("console_font")
            glyphs = dict(line.split()[1:] for line in lines if line.startswith("glyph "))
            cached.write_text(json.dumps(glyphs))
    glyphs = json.loads(cached.read_text())
    return Font({chr(int(code, 16)): bytes.fromhex(rows) for code, rows in glyphs.items()})
