"""What UEFIExtract, a tool of another maker, finds wrong with a volume or an image of ours."""

import subprocess

# What it says of every image that is not the whole flash part of a booting board, and of every
# capsule header.
INFORMATIONAL = {
    "parse: not a single Volume Top File is found, the image may be corrupted",
    "parseCapsule: Aptio capsule signature may become invalid after image modifications",
}


def report(folder, image):
    """Its messages but the informational ones, and the text of its report, made in the folder."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "image.bin").write_bytes(image)
    command = ["UEFIExtract", "image.bin", "report"]
    run = subprocess.run(command, cwd=folder, capture_output=True, text=True, check=True)
    return (
        set(run.stdout.splitlines()) - INFORMATIONAL,
        (folder / "image.bin.report.txt").read_text(),
    )
