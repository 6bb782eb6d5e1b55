"""The JPEG decoder as the firmware's compiler built it, on the firmware's stack."""

import numpy
from PIL import Image

WIDTH, HEIGHT = 250, 130
MEAN_TOLERANCE = 3


def test_a_jpeg_logo_is_drawn(machine, tmp_path):
    x, y = numpy.meshgrid(numpy.arange(WIDTH), numpy.arange(HEIGHT))
    pixels = numpy.dstack([255 - x // 2, 60 + y, x]).astype(numpy.uint8)
    Image.fromarray(pixels).save(tmp_path / "logo.jpg", quality=90, subsampling="4:2:0")
    machine.volume.change("PostLogo", raw=[tmp_path / "logo.jpg"])

    def shows_the_logo(screen):
        shown = numpy.asarray(screen, dtype=int)
        # Only the logo is reddish; the prompt is grey.
        rows, columns = numpy.nonzero(shown[..., 0] - shown[..., 1] > 30)
        if not rows.size:
            return False
        area = shown[rows.min() :, columns.min() :][:HEIGHT, :WIDTH]
        return area.shape == pixels.shape and abs(area - pixels).mean() < MEAN_TOLERANCE

    machine.power_on().screen.wait_until(shows_the_logo, "the logo")
