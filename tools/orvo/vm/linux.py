"""The Linux on the disk of ./run: Debian's kernel, and an initramfs with little but a shell,
the SATA disks and Debian's efibootmgr."""

import gzip
import re
import shutil
import stat
import subprocess
import tempfile
from pathlib import Path

from orvo.build import locked
from orvo.libraries.sources import DEBIAN_RELEASE, FetchError, PrivateApt, progress, run
from orvo.paths import CACHE, ROOT
from orvo.vm import firmware

_SCRIPTS = ROOT / "refboard" / "linux"
_KERNEL_PACKAGE = "linux-image-amd64"  # It holds no kernel, but depends on the current one.

# The kernel's modules for the SATA disks, in the order in which they are loaded.
_DISK_MODULES = [
    "scsi_common",
    "scsi_mod",
    "libata",
    "libahci",
    "ahci",
    "crc64",
    "crc64_rocksoft_generic",
    "crc64-rocksoft",
    "crct10dif_common",
    "crct10dif_generic",
    "crc-t10dif",
    "t10-pi",
    "sd_mod",
]

# What we keep of the packages, and where they have it.
_FETCHED = {
    "vmlinuz": "boot/vmlinuz-*",
    "efivarfs.ko": "**/efivarfs.ko",
    "busybox": "**/bin/busybox",
} | {f"{module}.ko": f"**/{module}.ko" for module in _DISK_MODULES}

# The machine's own, installed from tools/packages.txt, with the libraries that it names.
_EFIBOOTMGR = Path("/usr/bin/efibootmgr")

_CONSOLE_DEVICE = (5, 1)


def disk_files():
    """The files of a disk that boots Linux, for Machine.add_disk."""
    folder = fetch()
    return {
        firmware.DEFAULT_LOADER: firmware.image("linux_loader"),
        "vmlinuz": folder / "vmlinuz",
        "initrd.img": _initramfs(folder),
    }


def fetch():
    """Returns the folder in the cache that holds the kernel and what its initramfs needs."""
    folder = CACHE / "linux-with-disks"
    with locked(CACHE / "linux-with-disks.lock"):
        if not folder.exists():
            progress("Fetching Debian's Linux kernel; this is done once")
            with tempfile.TemporaryDirectory(dir=CACHE) as scratch:
                shutil.move(_download(Path(scratch)), folder)
    return folder


def _download(scratch):
    apt = PrivateApt(scratch, "deb").options()
    try:
        _unpack_packages(scratch, apt, "")
    except FetchError:
        # A mirror may list a security update that it does not have.
        _unpack_packages(scratch, apt, f"/{DEBIAN_RELEASE}")
    kept = scratch / "kept"
    kept.mkdir()
    for name, pattern in _FETCHED.items():
        shutil.copyfile(next((scratch / "root").glob(pattern)), kept / name)
    return kept


def _unpack_packages(scratch, apt, release):
    record = run(
        ["apt-cache", *apt, "show", "--no-all-versions", _KERNEL_PACKAGE + release], scratch
    )
    kernel = re.search(r"(?m)^Depends: (\S+)", record)[1]
    run(["apt-get", *apt, "download", kernel + release, "busybox-static" + release], scratch)
    for package in scratch.glob("*.deb"):
        run(["dpkg-deb", "--extract", package, "root"], scratch)


def _initramfs(folder):
    directory, program, data = stat.S_IFDIR | 0o755, stat.S_IFREG | 0o755, stat.S_IFREG | 0o644
    members = [
        _cpio_member("bin", directory),
        _cpio_member("dev", directory),
        _cpio_member("dev/console", stat.S_IFCHR | 0o600, device=_CONSOLE_DEVICE),
        _cpio_member("bin/busybox", program, (folder / "busybox").read_bytes()),
        _cpio_member("bin/bootvars", program, (_SCRIPTS / "bootvars").read_bytes()),
        _cpio_member("init", program, (_SCRIPTS / "init").read_bytes()),
        _cpio_member("efivarfs.ko", data, (folder / "efivarfs.ko").read_bytes()),
        _cpio_member("modules", directory),
        *(
            _cpio_member(f"modules/{module}.ko", data, (folder / f"{module}.ko").read_bytes())
            for module in _DISK_MODULES
        ),
        _cpio_member("modules/order", data, "".join(f"{m}\n" for m in _DISK_MODULES).encode()),
        *_program_members(_EFIBOOTMGR),
        _cpio_member("TRAILER!!!", 0),
    ]
    return gzip.compress(b"".join(members), compresslevel=1, mtime=0)


def _program_members(program):
    """The program at its own path, with the libraries and the loader that it needs at theirs."""
    listed = subprocess.run(["ldd", program], capture_output=True, text=True, check=True).stdout
    needed = [program, *map(Path, re.findall(r"(/\S+) \(0x", listed))]
    folders = {folder for path in needed for folder in path.parents if folder != Path("/")}
    members = [_cpio_member(str(folder)[1:], stat.S_IFDIR | 0o755) for folder in sorted(folders)]
    for path in needed:
        members.append(_cpio_member(str(path)[1:], stat.S_IFREG | 0o755, path.read_bytes()))
    return members


def _cpio_member(name, mode, data=b"", device=(0, 0)):
    """In the "new ASCII" format, owned by root."""
    inode = user = group = time = checksum = 0
    links, lies_on = 1, (0, 0)
    fields = (inode, mode, user, group, links, time, len(data), *lies_on, *device)
    header = "070701" + "".join(f"{field:08X}" for field in (*fields, len(name) + 1, checksum))
    return _padded(f"{header}{name}\0".encode()) + _padded(data)


def _padded(data):
    return data + bytes(-len(data) % 4)
