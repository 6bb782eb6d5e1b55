"""The ./run command."""

import subprocess

from orvo.paths import ROOT
from orvo.uefi.variables import GLOBAL_VARIABLE
from orvo.vm.drive import Drive
from orvo.vm.machine import TIMEOUT_SECONDS
from orvo.vm.nvram import Nvram


def test_run_keeps_its_state_and_passes_arguments_to_qemu(tmp_path):
    Drive.create(tmp_path / "usb.img", {"kept.txt": b"mine"})
    command = ["timeout", str(5 * TIMEOUT_SECONDS), ROOT / "run", "--headless", "--state", tmp_path]
    command += ["--", "-fw_cfg", "opt/orvo/variable-overlay,string=off"]

    output = ""
    with subprocess.Popen(command, stdout=subprocess.PIPE, text=True) as run:
        for line in run.stdout:
            output += line
            if "board: devices connected" in line:
                run.terminate()

    assert run.returncode == 0, output
    assert "VNC at 127.0.0.1:" in output and "DEL or F2" in output
    assert "board: starting" in (tmp_path / "debug.log").read_text()
    assert {"vars.fd", "disk.img", "flash.img"} <= {path.name for path in tmp_path.iterdir()}
    assert Drive(tmp_path / "usb.img").read("kept.txt") == b"mine"
    # The overlay would have made a second one.
    assert Nvram(tmp_path / "vars.fd").find("PlatformLang").vendor == GLOBAL_VARIABLE
