"""Two people who do the same things in Advanced Mode, each in their own way."""


class Keys:
    """A person who has only the keyboard."""

    TABS = ["My Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"]

    def __init__(self, machine):
        self.gui, self.keyboard = machine.gui, machine.keyboard
        self._tab = self.TABS.index("Main")

    def open_tab(self, title):
        steps, self._tab = self.TABS.index(title) - self._tab, self.TABS.index(title)
        self.keyboard.press(*["right" if steps > 0 else "left"] * abs(steps))

    def reach(self, prompt):
        self.keyboard.press("home")
        self.gui.go_to(prompt)

    def press(self, prompt):
        self.reach(prompt)
        self.keyboard.press("enter")

    def pick(self, prompt, _old, new):
        self.press(prompt)
        self.gui.choose(new)

    def flip(self, prompt, _word):
        self.press(prompt)

    def retype(self, prompt, old, new):
        self.reach(prompt)
        self.keyboard.press(*["backspace"] * len(old), *new, "enter")

    def confirm(self):
        self.gui.choose("Ok", key="left")

    def press_tile(self, title):
        self.keyboard.press("home")
        self.gui.choose(title, key="right")


class Pointer(Keys):
    """One who points wherever that can be done."""

    def open_tab(self, title):
        self.gui.click(title)

    def reach(self, prompt):
        self.gui.click(prompt)

    def press(self, prompt):
        self.gui.click(prompt)

    def pick(self, prompt, old, new):
        self.gui.click(old, row=prompt)
        self.gui.click(new)

    def flip(self, prompt, word):
        self.gui.click(word, row=prompt)

    def confirm(self):
        self.gui.click("Ok")

    def press_tile(self, title):
        self.gui.click(title)
