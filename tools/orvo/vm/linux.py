"""The Linux on the disk of ./run: Debian's kernel, and an initramfs with little but a shell."""

import gzip
import re
import shutil
import stat
import tempfile
from pathlib import Path

from orvo.build import locked
from orvo.libraries.sources import DEBIAN_RELEASE, FetchError, PrivateApt, progress, run
from orvo.paths import CACHE, ROOT
from orvo.vm import firmware

_SCRIPTS = ROOT / "refboard" / "linux"
_KERNEL_PACKAGE = "linux-image-amd64"  # It holds no kernel, but depends on the current one.

# What we keep of the packages, and where they have it.
_FETCHED = {
    "vmlinuz": "boot/vmlinuz-*",
    "efivarfs.ko": "**/efivarfs.ko",
    "busybox": "**/bin/busybox",
}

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
    folder = CACHE / "linux"
    with locked(CACHE / "linux.lock"):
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
    directory, program = stat.S_IFDIR | 0o755, stat.S_IFREG | 0o755
    members = [
        _cpio_member("bin", directory),
        _cpio_member("dev", directory),
        _cpio_member("dev/console", stat.S_IFCHR | 0o600, device=_CONSOLE_DEVICE),
        _cpio_member("bin/busybox", program, (folder / "busybox").read_bytes()),
        _cpio_member("bin/bootvars", program, (_SCRIPTS / "bootvars").read_bytes()),
        _cpio_member("init", program, (_SCRIPTS / "init").read_bytes()),
        _cpio_member("efivarfs.ko", stat.S_IFREG | 0o644, (folder / "efivarfs.ko").read_bytes()),
        _cpio_member("TRAILER!!!", 0),
    ]
    return gzip.compress(b"".join(members), compresslevel=1, mtime=0)


def _cpio_member(name, mode, data=b"", device=(0, 0)):
    """In the "new ASCII" format, owned by root."""
    inode = user = group = time = checksum = 0
    links, lies_on = 1, (0, 0)
    fields = (inode, mode, user, group, links, time, len(data), *lies_on, *device)
    header = "070701" + "".join(f"{field:08X}" for field in (*fields, len(name) + 1, checksum))
    return _padded(f"{header}{name}\0".encode()) + _padded(data)


def _padded(data):
    return data + bytes(-len(data) % 4)
