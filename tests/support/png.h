// Writes PNG files, to look at screens and to feed the decoder.
#pragma once

#include <span>

#include "tests/support/text.h"
#include "toolkit/base/color.h"

namespace orvo::test {

Bytes EncodePng(std::span<const Color> pixels, size_t width);

}  // namespace orvo::test
