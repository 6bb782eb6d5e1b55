// Fills and copies that go straight to a canvas's pixels. Nearly all of a frame is these two, on
// plain grounds and with mostly transparent bitmaps, where skipping work beats the general
// blitters.
//
// Both give false, and draw nothing, when the canvas is turned, scaled, clipped to a shape or
// saved.
#pragma once

#include <SkBitmap.h>
#include <SkCanvas.h>

#include "toolkit/base/color.h"
#include "toolkit/base/geometry.h"

namespace orvo {

bool BlendColor(SkCanvas& canvas, const Rect& area, Color color);

// Draws the part of the 32-bit bitmap that falls within `area`.
bool BlendBitmap(SkCanvas& canvas, const SkBitmap& bitmap, Point at, const Rect& area,
                 uint8_t alpha);

}  // namespace orvo
