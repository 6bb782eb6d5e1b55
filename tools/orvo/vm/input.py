"""The machine's keyboard and pointer."""

import time

from orvo.vm.pace import scaled

# QEMU's names for keys, where they are not the ones printed on them.
_KEY_NAMES = {
    "enter": "ret",
    "del": "delete",
    "space": "spc",
    "escape": "esc",
    "pageup": "pgup",
    "pagedown": "pgdn",
    "capslock": "caps_lock",
    "numlock": "num_lock",
}
_CHARACTER_KEYS = dict(
    zip(
        " \n\t`-=[]\\;',./",
        "spc ret tab grave_accent minus equal bracket_left bracket_right backslash semicolon "
        "apostrophe comma dot slash".split(),
    )
)
_UNSHIFTED = dict(zip('~!@#$%^&*()_+{}|:"<>?', "`1234567890-=[]\\;',./"))

# The board writes this line whenever a reader of its key-code protocol has taken a key.
_KEY_TAKEN = "keyboard: key taken$"

_KEYBOARD_STATUS_PORT = 0x64
_KEYBOARD_HAS_DATA = 0x01

_TABLET_RANGE = 0x7FFF
_POINTER_PAUSE_SECONDS = 0.05  # A tablet reports states, so each must last long enough to be seen.


def key_codes(key):
    """QEMU's names of the keys that are held together for "a", "A", "+", "f10" or "ctrl+a"."""
    if len(key) > 1:
        first, plus, rest = key.partition("+")
        if plus:
            return key_codes(first) + key_codes(rest)
        return [_KEY_NAMES.get(key.lower(), key.lower())]
    if key.isupper() or key in _UNSHIFTED:
        return ["shift", *key_codes(_UNSHIFTED.get(key, key.lower()))]
    return [_CHARACTER_KEYS.get(key, key)]


class Keyboard:
    """A PS/2 keyboard with the US layout."""

    def __init__(self, machine):
        self._machine = machine

    def press(self, *keys, wait=True):
        """Presses and releases each key in turn.

        The firmware drops keys that come faster than it reads them, so each press waits until its
        key has been taken. Where nothing reads through the key-code protocol, pass wait=False.
        """
        log = self._machine.log
        for key in keys:
            start, codes = len(log.lines), key_codes(key)
            self._send([(code, True) for code in codes] + [(code, False) for code in codes[::-1]])
            if wait:
                taken = f"the firmware to read the key {key!r}"
                self._machine.wait_until(lambda: log.find_all(_KEY_TAKEN, start), taken)

    def type(self, text, wait=True):
        for key in text:
            self.press(key, wait=wait)
            if not wait:
                self._machine.wait_until(self._is_drained, "the keyboard's queue to be read")

    def hold(self, key):
        self._send([(code, True) for code in key_codes(key)])

    def release(self, key):
        self._send([(code, False) for code in key_codes(key)])

    def _is_drained(self):
        """The keyboard holds only a few keys, and loses what comes while it is full."""
        command = {"command-line": f"i /b {_KEYBOARD_STATUS_PORT}"}
        status = self._machine.qmp("human-monitor-command", **command).split()[-1]
        return not int(status, 16) & _KEYBOARD_HAS_DATA

    def _send(self, changes):
        events = [
            {"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}}
            for code, down in changes
        ]
        self._machine.qmp("input-send-event", events=events)


class Pointer:
    """A USB tablet. Places are (x, y) in the pixels of the screen's current mode."""

    def __init__(self, machine):
        self._machine = machine

    def move(self, place):
        size = self._machine.screen.capture().size
        # Aiming at the middle of the pixel makes it come out right however the firmware rounds.
        values = [round((at + 0.5) * _TABLET_RANGE / extent) for at, extent in zip(place, size)]
        self._send(*(("abs", {"axis": axis, "value": v}) for axis, v in zip("xy", values)))

    def down(self, button="left"):
        self._send(("btn", {"button": button, "down": True}))

    def up(self, button="left"):
        self._send(("btn", {"button": button, "down": False}))

    def click(self, place, button="left", times=1):
        self.move(place)
        for _ in range(times):
            self.down(button)
            self.up(button)

    def drag(self, start, end, steps=8):
        self.move(start)
        self.down()
        for step in range(1, steps + 1):
            self.move([a + (b - a) * step // steps for a, b in zip(start, end)])
        self.up()

    def scroll(self, notches):
        """A positive count turns the wheel towards the user, which scrolls down."""
        button = "wheel-down" if notches > 0 else "wheel-up"
        for _ in range(abs(notches)):
            self._send(*(("btn", {"button": button, "down": down}) for down in (True, False)))

    def _send(self, *events):
        self._machine.qmp("input-send-event", events=[{"type": t, "data": d} for t, d in events])
        time.sleep(scaled(_POINTER_PAUSE_SECONDS))
