"""The favourites and the search, by keys and by pointer."""

ENTRY_SIZE = 6
DEFAULTS = 16
# Where the star of a row in the tree is, and the cross of a favourite.
STAR_X = 604
CROSS_X = 970


def save(machine):
    machine.keyboard.press("f10")
    machine.gui.wait_for("Cancel")
    machine.keyboard.press("enter")
    machine.wait_for_reset()


def test_a_favorite_added_by_keys_survives_a_reboot_and_edits_the_setting(machine):
    gui, keyboard = machine.gui, machine.keyboard
    gui.power_on_into_advanced_mode()
    keyboard.press("f3")
    gui.wait_for("Setup Tree Map", "System Date", "Overclock Tuner", "Fast Boot")
    keyboard.press("left")
    gui.go_to("Advanced")
    keyboard.press("right", "right", "down", "down", "enter")
    gui.wait_until(lambda screen: len(screen.find_all("Simultaneous Multithreading")) == 2)
    keyboard.press("tab", "home", "delete")
    gui.wait_for(absent=["Overclock Tuner"])
    keyboard.press("esc")
    save(machine)

    gui.enter("BIOS Information")
    assert len(machine.variable("MyFav").data) == DEFAULTS * ENTRY_SIZE
    keyboard.press("left")
    gui.wait_for("Memory Frequency", absent=["Overclock Tuner"])
    gui.choose("Simultaneous Multithreading")
    keyboard.press("f3", "tab", "end", "f4")
    gui.wait_for("Active Cores")
    gui.wait_for_focus("Simultaneous Multithreading")

    keyboard.press("f3", "tab", "tab", "tab")
    gui.choose("Delete All", key="right")
    gui.wait_for("Setup Tree Map", absent=["Fast Boot"])
    gui.choose("Recover Default", key="left")
    gui.wait_for("Overclock Tuner", absent=["Simultaneous Multithreading"])
    keyboard.press("esc")
    save(machine)
    machine.power_off()
    assert machine.settings["processor.multithreading"] == 0


def test_the_pointer_deletes_adds_and_recovers_favorites(machine):
    gui, pointer = machine.gui, machine.pointer
    gui.power_on_into_advanced_mode()
    gui.click("MyFavorite(F3)")
    gui.click("Delete All")
    gui.wait_for(absent=["Fast Boot"])
    assert machine.variable("CheckFavDelAll").data == b"\1"
    gui.click("Boot")
    gui.click("expand all")
    for prompt in ("Fast Boot", "POST Report"):
        pointer.click((STAR_X, gui.place_of(prompt)[1]))
    pointer.click((CROSS_X, gui.place_of("Fast Boot", row="Fast Boot")[1]))
    gui.click("Exit (ESC)")
    save(machine)

    gui.enter("BIOS Information")
    gui.click("My Favorites")
    gui.wait_for("POST Report", absent=["Fast Boot"])
    gui.click("On", row="POST Report")
    gui.click("MyFavorite(F3)")
    pointer.click(gui.place_of("POST Report"), times=2)
    gui.wait_for("POST Report Time", "Boot Logo Display")
    gui.click("MyFavorite(F3)")
    gui.click("Recover Default")
    gui.wait_for("Overclock Tuner", absent=["POST Report"])
    gui.click("Exit (ESC)")
    save(machine)
    machine.power_off()
    assert machine.settings["setup.post_report"] == 1


def test_the_search_answers_and_its_hits_are_edited_in_place(machine):
    gui, keyboard = machine.gui, machine.keyboard
    gui.power_on_into_advanced_mode()
    keyboard.press("f9")
    keyboard.type("q\n")
    gui.wait_for("A query requires a minimum of two characters.")
    keyboard.type("\nz\n")
    gui.wait_for("Not Found", "Your Search 'QZ' did not match any results.")
    keyboard.press("enter", "backspace", "backspace")
    keyboard.type("fast boot\n")
    gui.choose("Fast Boot")
    gui.wait_for("USB During Fast Boot")
    keyboard.press("esc")

    gui.click("Search(F9)")
    for typed, message in (("q", "minimum of two characters."), ("z", "did not match any")):
        keyboard.type(typed)
        gui.click("OK")
        gui.wait_for(message)
        gui.click("Ok")
    keyboard.press("backspace", "backspace")
    keyboard.type("post rep")
    gui.click("OK")
    gui.click("On", row="POST Report")
    gui.wait_for("POST Report Time")
    gui.click("Exit")
    gui.wait_for("BIOS Information")
    save(machine)
    machine.power_off()
    assert machine.settings["setup.fast_boot"] == machine.settings["setup.post_report"] == 1
