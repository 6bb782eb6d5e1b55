// Real JPEG files, and what they should look like, from libjpeg.
#pragma once

#include <vector>

#include "core/image/bitmap.h"
#include "tests/support/text.h"

namespace orvo::test {

struct JpegRecipe {
  size_t width = 100;
  size_t height = 60;
  int horizontal_sampling = 2;
  int vertical_sampling = 2;
  int quality = 85;
  int restart_interval = 0;
  bool own_huffman_tables = false;
  bool jfif = true;
  bool progressive = false;
  bool arithmetic = false;
  bool gray = false;
};

// Of a picture with gradients, hard edges, saturated colours and noise.
Bytes EncodeJpeg(const JpegRecipe& recipe);

// Without chroma smoothing.
std::vector<RgbPixel> DecodeWithReference(ByteView file);

}  // namespace orvo::test
