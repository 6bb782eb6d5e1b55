"""The graphical setup's session and its Advanced Mode, worked by what the screen shows."""

import struct

from people import Keys, Pointer

from orvo.uefi.boot import file_node, load_option, pack_numbers, partition_node
from orvo.uefi.variables import BOOT_TO_FW_UI
from orvo.vm import firmware

ROW_HEIGHT = 36
MAC = "52:54:00:12:34:56"


def test_each_kind_of_question_is_changed_and_saved(machine, person):
    gui = machine.gui
    assert "System Date" in gui.power_on_into_advanced_mode()

    person.open_tab("Tuning")
    gui.wait_for("Manual lets you set the base clock", absent=["Base Clock (MHz)"])
    person.pick("Overclock Tuner", "Auto", "Manual")
    gui.wait_for_row("Base Clock (MHz)", "100")
    person.retype("Base Clock (MHz)", "100", "104")

    person.open_tab("Advanced")
    person.press("Power Management")
    bright = gui.wait_for("Advanced\\Power Management").find("Power On by Alarm").contrast
    person.flip("Low Standby Power", "On")
    gui.wait_until(lambda screen: screen.find("Power On by Alarm").contrast < 0.6 * bright)

    person.open_tab("Tools")
    person.retype("Asset Tag", "", "Rack 7")
    gui.wait_for_row("Asset Tag", "Rack 7")
    assert machine.settings["tuning.base_clock"] == 100

    person.open_tab("Exit")
    person.press("Save Changes & Exit")
    gui.wait_for("Save configuration and exit?")
    person.confirm()
    machine.wait_for_reset()
    names = "tuning.overclock_tuner", "tuning.base_clock", "power.low_standby"
    assert [machine.settings[name] for name in names] == [1, 104, 1]
    assert machine.nvram.get("BoardIdentity").decode("utf-16-le").rstrip("\0") == "Rack 7"


def add_network_adapter(machine):
    """The firmware's network drivers then publish their forms for it."""
    machine.qemu_arguments += ["-netdev", "hubport,id=net,hubid=0", "-device", "virtio-rng-pci"]
    machine.qemu_arguments += ["-device", f"virtio-net-pci,netdev=net,mac={MAC},romfile="]


def test_the_firmwares_own_forms_are_browsed_changed_and_saved(machine, person):
    add_network_adapter(machine)
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    person.open_tab("Advanced")
    machine.keyboard.press("end")

    person.press("iSCSI Configuration")
    person.retype("iSCSI Initiator Name", "", "iqn.2024-03.test:setup")
    # The driver fills this form only when its link is followed.
    person.press("Add an Attempt")
    gui.wait_for(f"MAC {MAC}")
    machine.keyboard.press("esc", "esc")

    person.press("IPv4 Network Configuration")
    person.flip("Configured", "On")
    person.retype("Local IP Address", "", "10.0.2.15")
    person.retype("Local NetMask", "", "255.255.255.0")
    person.retype("Local Gateway", "", "10.0.2.2")
    person.open_tab("Exit")
    person.press("Save Changes & Reset")
    person.confirm()

    machine.wait_for_reset()
    gui.enter("BIOS Information")
    person = type(person)(machine)
    person.open_tab("Advanced")
    machine.keyboard.press("end")
    person.press("IPv4 Network Configuration")
    gui.wait_for_row("Local IP Address", "10.0.2.15")


def test_a_number_of_one_digit_takes_the_digit_typed_after_enter(machine):
    add_network_adapter(machine)
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    keys = Keys(machine)
    keys.open_tab("Advanced")
    machine.keyboard.press("end")
    keys.press("VLAN Configuration")
    keys.press("Enter Configuration Menu")
    # The driver's priority goes from 0 to 7.
    keys.reach("Priority")
    machine.keyboard.press("enter")
    machine.keyboard.type("3")
    machine.keyboard.press("enter")
    gui.wait_for_row("Priority", "3")
    keys.press("Add VLAN")
    gui.wait_for("Priority:3")


def test_each_row_of_the_boot_menu_and_the_override_boots_what_it_names(machine, person):
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os")})
    names = {0x10: "Amber", 0x11: "Birch", 0x12: "Cedar"}
    for number, name in names.items():
        path = partition_node(disk) + file_node("os.efi")
        # The program returns, and with it the setup.
        option = load_option(name, path, "return")
        machine.nvram.set(f"Boot{number:04X}", option)
    machine.nvram.set("BootOrder", pack_numbers(*reversed(names)))
    machine.settings["setup.start_in_vy_mode"] = 0

    def booted():
        return int(machine.log.wait(r"^os: up, BootCurrent (\w+)")[1], 16)

    machine.power_on().log.wait("^board: end of POST$")
    machine.keyboard.press("f8")
    machine.gui.wait_for("Please select boot device:", "Enter Setup", *names.values())
    person.press("Birch")
    # When it returns the others are tried, and then the setup is entered.
    assert [booted() for _ in names][0] == 0x11
    machine.gui.wait_for("BIOS Information")

    person.open_tab("Boot")
    machine.gui.wait_for_row("Boot Option #1", "Cedar")
    machine.keyboard.press("end")
    for number, name in reversed(names.items()):
        if isinstance(person, Pointer):
            # The name also stands in the order above, so its row is counted from the heading.
            x, y = machine.gui.place_of("Boot Override")
            machine.pointer.click((x, y + ROW_HEIGHT * (number - min(names) + 1)))
        else:
            machine.gui.choose(name, key="up")
        assert booted() == number


def test_a_chosen_option_that_cannot_start_is_named_and_the_others_follow_in_turn(machine):
    disk = machine.add_disk({"os.efi": firmware.image("tiny_os"), "junk.efi": b"no program" * 99})
    options = {
        0x10: load_option("Amber", partition_node(disk) + file_node("os.efi"), "return"),
        0x11: load_option("Birch", partition_node(disk) + file_node("no.efi")),
        0x12: load_option("Cedar", partition_node(disk) + file_node("junk.efi")),
        0x13: load_option("Dune", partition_node(disk) + file_node("os.efi"), attributes=0),
    }
    for number, option in options.items():
        machine.nvram.set(f"Boot{number:04X}", option)
    machine.nvram.set("BootOrder", pack_numbers(0x12, 0x11, 0x10))
    machine.settings["setup.start_in_vy_mode"] = 0

    machine.power_on().log.wait("^board: end of POST$")
    start = len(machine.log.lines)
    machine.keyboard.press("f8")
    machine.gui.wait_for("Please select boot device:", "Amber", "Birch", "Cedar", absent=["Dune"])
    machine.gui.choose("Birch")
    named = "(SATA6G_1: QEMU HARDDISK)"
    machine.screen.wait_for_text("Boot Failed", f"Birch {named}", "not found.")
    machine.log.wait("^os: up, BootCurrent 0010")
    # The others in the order of the menu, and then the setup, since none has booted.
    machine.gui.wait_for("BIOS Information")
    launched = machine.log.find_all(r"^Booting Boot(\w+)", start)
    assert [match[1] for match in launched] == ["0011", "0010", "0012"]

    Keys(machine).open_tab("Boot")
    machine.keyboard.press("end")
    machine.gui.choose("Cedar", key="up")
    machine.screen.wait_for_text("Boot Failed", f"Cedar {named}", "not a valid image.")
    machine.gui.wait_for("Boot Override")


def test_a_systems_request_opens_the_setup_on_an_adapter_with_one_large_mode(machine):
    machine.adapter = "VGA"
    machine.add_driver("full_hd_driver", before=firmware.SETUP_DRIVER)
    machine.nvram.set("OsIndications", struct.pack("<Q", BOOT_TO_FW_UI))
    machine.settings["setup.start_in_vy_mode"] = 0
    screen = machine.power_on().gui.wait_for("BIOS Information", "Hot Keys")
    assert screen.image.size == (1920, 1080)
    assert screen.find("Hot Keys").center[1] > 1000
    machine.gui.click("Tuning")
    machine.gui.click("DRAM Timing Control")
    machine.gui.wait_for("Primary Timings")


def test_send_form_works_five_times_and_leads_to_the_start_pages(machine, person):
    gui = machine.gui
    machine.add_driver("sample_forms_driver")
    machine.add_program("send_form", "5")
    machine.power_on()
    for floor in range(4):
        assert "Tuning" not in gui.wait_for_row("Level", "3")
        person.press("Details")
        gui.wait_for_row("Floor", str(floor))
        person.retype("Floor", str(floor), str(floor + 1))
        person.press("Apply and Leave")
        gui.wait_for("Add Forms")
        machine.keyboard.press("esc")
        gui.wait_for("Quit without saving?")
        person.confirm()
        machine.log.wait("^send_form: EFI_SUCCESS")

    gui.wait_for("Add Forms")
    person.press("Leave")
    gui.wait_for("Quit without saving?")
    person.confirm()
    gui.wait_for("Start", "Shell")
    person.press_tile("Boot Priority")
    gui.wait_for("Boot Order")
    machine.keyboard.press("esc")
    gui.wait_for("Save configuration and exit?")
    person.confirm()
    person.press_tile("Exit")
    machine.log.wait("^send_form: EFI_SUCCESS")


def test_a_firmware_formset_that_changes_keeps_its_place_and_the_focus(machine):
    person = Keys(machine)
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    person.open_tab("Advanced")
    machine.keyboard.press("end")
    person.press("RAM Disk Configuration")
    person.press("Create raw")
    # The driver lists the new disk on its first form, which is parsed anew.
    person.press("Create & Exit")
    gui.wait_for("RAM Disk 0:")
    machine.keyboard.press("esc")
    gui.wait_for_focus("RAM Disk Configuration")
    machine.keyboard.press("enter")
    gui.wait_for("Advanced\\RAM Disk Configuration", "RAM Disk 0:")


def test_the_firmwares_file_chooser_opens_in_the_setups_own_window(machine):
    machine.add_disk({"signer.der": bytes(range(256)) * 4})
    person = Keys(machine)
    gui = machine.gui
    gui.power_on_into_advanced_mode()
    person.open_tab("Advanced")
    machine.keyboard.press("end")
    person.press("Secure Boot Configuration")
    person.press("Secure Boot Mode")
    gui.choose("Custom Mode")
    for row in "Custom Secure Boot Options", "DB Options", "Enroll Signature":
        person.press(row)
    # Its driver shows the chooser through the browser that it found when it was loaded.
    person.press("Enroll Signature Using File")
    gui.wait_for("Advanced\\File Explorer", absent=["SendForm Unsupported"])
    gui.choose("ORVO,")
    gui.choose("signer.der")
    gui.wait_for("DB Options\\Enroll Signature", "signer.der", "Signature GUID")


def test_a_tab_shown_again_shows_the_readings_of_now(machine):
    gui = machine.gui
    machine.switches["hold"] = "cpu=400"
    gui.power_on_into_advanced_mode()
    gui.click("Monitor")
    gui.wait_for_row("CPU Temperature", "40 °C")
    gui.click("Boot")
    # The panel beside the tabs reads the processor once in 2.2 s: three of its readings span more
    # than a row of the monitor tab waits between two.
    for tenths in (610, 620, 630):
        machine.command(f"sensor cpu {tenths}")
        gui.wait_for(f"{tenths // 10}°C")

    machine.pointer.click(gui.place_of("Monitor"))
    shown = gui.wait_until(
        lambda screen: any(screen.in_row("CPU Temperature", t) for t in ("40 °C", "63 °C")),
        "the tab's first reading",
    )
    assert shown.in_row("CPU Temperature", "63 °C")
