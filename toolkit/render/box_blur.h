// The blur behind a view that frosts the screen.
#pragma once

#include <span>

#include "toolkit/base/geometry.h"

namespace orvo {

// Gives each pixel the mean of the 21 x 21 around it, the edges repeated, and makes it opaque.
void BoxBlur(std::span<uint32_t> pixels, Size size);

}  // namespace orvo
