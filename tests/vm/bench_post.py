"""How much of a boot is the setup driver's."""

from orvo.vm import firmware

BOOTS = 3


def drivers_share(machine):
    def time_of(moment):
        return int(machine.log.wait(rf"^stopwatch: {moment} (\d+)$")[1])

    machine.power_on()
    entry, next_driver = time_of("entry"), time_of("load")
    post_end, start_image = time_of("post-end"), time_of("start-image")
    print("entry:", (next_driver - entry) / start_image, "end of POST:", 1 - post_end / start_image)
    return (next_driver - entry + start_image - post_end) / start_image


def test_the_drivers_share_of_a_boot_with_the_logo(machine, report_ratio):
    machine.settings["prompt_timeout.seconds"] = 0
    machine.add_driver("stopwatch_driver", before=firmware.SETUP_DRIVER)
    # Any driver will do whose load marks the end of the setup driver's entry.
    machine.add_driver("post_watch_driver")
    share = min(drivers_share(machine) for _ in range(BOOTS))
    report_ratio("POST: the driver's time / power-on to StartImage", share, at_most=0.02)
