"""A person in front of the graphical setup, who works it by what is written on its screen."""

import time

from orvo.vm.gui_text import GuiText
from orvo.vm.pace import scaled

_MOST_PRESSES = 60
_SLIDE_SECONDS = 1
_OUT_OF_THE_WAY = (1010, 760)


class Gui:
    """Each wait returns the GuiText that met it. A text must stand on one line to be found."""

    def __init__(self, machine):
        self._machine = machine

    def look(self):
        return GuiText(self._machine.screen.capture())

    def wait_until(self, condition, what="a screen", timeout=None):
        def look():
            screen = self.look()
            return screen if condition(screen) else None

        return self._machine.wait_until(look, what, timeout)

    def wait_for(self, *texts, absent=(), timeout=None):
        def shows_them(screen):
            return all(t in screen for t in texts) and not any(t in screen for t in absent)

        what = f"the texts {list(texts)}" + (f" without {list(absent)}" if absent else "")
        return self.wait_until(shows_them, what, timeout)

    def wait_for_row(self, prompt, value):
        return self.wait_until(lambda screen: screen.in_row(prompt, value), f"{prompt}: {value}")

    def wait_for_focus(self, text):
        return self.wait_until(lambda screen: screen.is_focused(text), f"the focus on {text!r}")

    def enter(self, *texts):
        """Presses DEL at the prompt of a machine that is starting, and waits for the texts."""
        machine = self._machine
        machine.log.wait("^board: end of POST$")
        machine.keyboard.press("del")
        machine.log.wait("^status: progress 03051007$")
        if machine.has_tablet:
            self.wait_for(*texts)
            machine.pointer.move(_OUT_OF_THE_WAY)
        return self.wait_for(*texts)

    def power_on_into_advanced_mode(self):
        self._machine.settings["setup.start_in_vy_mode"] = 0
        self._machine.power_on()
        return self.enter("BIOS Information")

    def place_of(self, text, row=None):
        """Waits until the text, in the row with that prompt if one is given, has come to rest."""
        last = None

        def rests(screen):
            nonlocal last
            match = screen.in_row(row, text) if row else screen.find(text)
            before, last = last, match and match.center
            return last and last == before

        self.wait_until(rests, f"the text {text!r}")
        return last

    def click(self, text, row=None):
        """Afterwards the pointer is moved off, so that it hides no text."""
        self._machine.pointer.click(self.place_of(text, row))
        self._machine.pointer.move(_OUT_OF_THE_WAY)

    def go_to(self, text, key="down"):
        """Presses the key until the focus is on the text."""
        for _ in range(_MOST_PRESSES):
            if self._settled().is_focused(text):
                return
            self._machine.keyboard.press(key)
        raise AssertionError(f"the focus does not come to {text!r}")

    def choose(self, *texts, key="down"):
        """Goes to each in turn, and presses Enter there."""
        for text in texts:
            self.go_to(text, key)
            self._machine.keyboard.press("enter")

    def _settled(self):
        """The screen once the last key has had its effect, whatever else moves on it."""
        # The setup reads a key only after it has painted, and does nothing for this one.
        self._machine.keyboard.press("f11")
        last, start = None, time.monotonic()

        def focus_rests(screen):
            nonlocal last
            before, last = last, screen.focus_area()
            # Without a focus in sight, its page may be about to slide in.
            return last == before and (last or time.monotonic() - start > scaled(_SLIDE_SECONDS))

        return self.wait_until(focus_rests, "the focus to come to rest")
