"""What a download of 16 MiB costs."""

from network_probe import OK, Probe, noise

from orvo.vm.drive import MIB


def test_download(machine, peers, report_ratio):
    image = noise(16 * MIB)
    archive = peers.site.publish(image)
    peers.site.write("big", archive.read_bytes())
    probe = Probe(machine)

    assert probe.update("dhcp") == OK
    memory = int(probe.logged(r"^probe: image \d+ memory (\d+)$")[0][1])
    allowance = archive.stat().st_size + len(image) + 2 * MIB
    report_ratio("download: memory / (archive + image + 2 MiB)", memory / allowance, at_most=1)

    assert probe.run("race /big", timeout=600) == OK
    reader, bare = (
        min(int(line[1]) for line in probe.logged(rf"^probe: {name} took (\d+)$"))
        for name in ("reader", "bare")
    )
    report_ratio("download: rate / that of a bare receive loop", bare / reader, at_least=0.95)
