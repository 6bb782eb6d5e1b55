"""Writes the inputs of library_check into a folder, made by other implementations."""

import lzma
import subprocess
import sys
import zlib
from pathlib import Path

from PIL import Image


def openssl(*arguments, stdin=None):
    """Returns the command's output."""
    command = ["openssl", *arguments]
    return subprocess.run(command, input=stdin, capture_output=True, check=True).stdout


def main(folder):
    """The picture's quarters are red, green, blue and half-transparent white."""
    folder.mkdir(parents=True, exist_ok=True)
    text = "".join(f"{n} squared is {n * n}\n" for n in range(2000)).encode()
    (folder / "text.txt").write_bytes(text)
    (folder / "text.deflate").write_bytes(zlib.compress(text, wbits=-zlib.MAX_WBITS))
    (folder / "text.lzma").write_bytes(lzma.compress(text, lzma.FORMAT_ALONE))

    key = openssl("genrsa", "2048")
    (folder / "key.der").write_bytes(openssl("rsa", "-pubout", "-outform", "DER", stdin=key))
    signature = openssl("dgst", "-sha256", "-sign", "/dev/stdin", folder / "text.txt", stdin=key)
    (folder / "text.signature").write_bytes(signature)

    picture = Image.new("RGBA", (2, 2))
    picture.putdata([(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 128)])
    picture.resize((120, 120), Image.Resampling.NEAREST).save(folder / "picture.png")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
