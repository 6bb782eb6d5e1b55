"""What the machine shows: screenshots, and waiting for them to meet a condition."""

import time

from PIL import Image, ImageChops

from orvo.vm.console_text import ConsoleText
from orvo.vm.pace import scaled

_PAUSE_SECONDS = 0.1


def difference(first, second, box=None):
    """The box (left, top, right, bottom) around what differs, or None. It is relative to `box`."""
    if first.size != second.size:
        return (0, 0, *second.size)
    return ImageChops.difference(first.crop(box), second.crop(box)).getbbox()


class Screen:
    """Screenshots are PIL images in RGB. `load_font` returns the text console's Font."""

    def __init__(self, machine, scratch, load_font):
        self._machine = machine
        self._dump = scratch / "screen.ppm"
        self._load_font = load_font

    def capture(self):
        self._machine.qmp("screendump", filename=str(self._dump))
        with Image.open(self._dump) as image:
            return image.convert("RGB")

    def wait_until(self, condition, what="a screen", timeout=None):
        """Returns the first screenshot for which `condition` holds."""

        def look():
            image = self.capture()
            return image if condition(image) else None

        return self._machine.wait_until(look, what, timeout, _PAUSE_SECONDS)

    def wait_for_change(self, before, box=None, timeout=None):
        """Returns the first screenshot that differs from `before`, within `box` if one is given."""
        return self.wait_until(lambda now: difference(before, now, box), "a change", timeout)

    def wait_until_still(self, box=None, seconds=0.5, timeout=None):
        """Returns a screenshot once it has stayed the same for a while.

        A busy machine may pause in the middle of a drawing: prefer to wait for what is to be shown.
        """
        still_for = scaled(seconds)
        last, since = self.capture(), time.monotonic()

        def is_still(now):
            nonlocal last, since
            if difference(last, now, box):
                last, since = now, time.monotonic()
            return time.monotonic() - since >= still_for

        return self.wait_until(is_still, "a still screen", timeout)

    def text(self, image=None):
        """The ConsoleText now on the screen, or on a part cut from a screenshot."""
        return ConsoleText(image or self.capture(), self._load_font())

    def wait_for_text(self, *texts, absent=(), timeout=None):
        """Returns the ConsoleText once it shows all of `texts` and none of `absent`."""
        font = self._load_font()

        def shows_them(image):
            console = ConsoleText(image, font)
            return all(t in console for t in texts) and not any(t in console for t in absent)

        what = f"the texts {list(texts)}" + (f" without {list(absent)}" if absent else "")
        return ConsoleText(self.wait_until(shows_them, what, timeout), font)
