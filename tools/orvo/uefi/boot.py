"""Device paths, load options and boot orders, as the variables hold them."""

import struct

ACTIVE = 0x1
HIDDEN = 0x8

END_NODE = b"\x7f\xff\x04\x00"
_GPT_PARTITION = b"\x02\x02"  # The format of the table, and that of the signature.


def _node(kind, subtype, data):
    return struct.pack("<BBH", kind, subtype, 4 + len(data)) + data


def _text(text):
    return f"{text}\0".encode("utf-16-le")


def partition_node(drive):
    guid, first, sectors = drive.partition
    return _node(4, 1, struct.pack("<IQQ", 1, first, sectors) + guid.bytes_le + _GPT_PARTITION)


def file_node(name):
    return _node(4, 4, _text("\\" + name.replace("/", "\\")))


def any_usb_device_node():
    return _node(3, 0x0F, b"\xff" * 7)


def usb_serial_node(vendor, product, serial):
    return _node(3, 0x10, struct.pack("<HHH", 0, vendor, product) + serial.encode("utf-16-le"))


def load_option(description, nodes, options="", attributes=ACTIVE):
    """The value of a Boot#### variable. `options` reach the program as its load options."""
    path = nodes + END_NODE
    head = struct.pack("<IH", attributes, len(path))
    return head + _text(description) + path + (_text(options) if options else b"")


def pack_numbers(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)


def unpack_numbers(value):
    return [number for (number,) in struct.iter_unpack("<H", value or b"")]
