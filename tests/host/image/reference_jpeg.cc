/*
 * Makes JPEG files from a computed picture and decodes files into plain pixels, both through
 * libjpeg in memory. The same recipe gives the same picture each time, because the noise starts
 * from a fixed seed and is drawn in pixel order.
 */
#include "tests/host/image/reference_jpeg.h"

// It must precede libjpeg's header.
#include <cstdio>
#include <cstdlib>
#include <random>

extern "C" {
#include <jpeglib.h>
}

namespace orvo::test {
namespace {

// Tiles of 21 by 13 pixels take turns as smooth slopes, hard edges and noise, and their borders do
// not line up with the coder's blocks of 8. The pixel at (21, 0) has edges, the one at (42, 0)
// noise. Values above 255 wrap when cut to a byte.
RgbPixel PictureAt(size_t x, size_t y, std::minstd_rand& noise) {
  const auto byte = [](size_t value) { return static_cast<uint8_t>(value); };
  switch ((x / 21 + y / 13) % 3) {
    case 0:
      return {byte(x * 2), byte(y * 4), byte(255 - x - y)};
    case 1:
      return {byte(x & 4 ? 255 : 0), byte(y & 4 ? 255 : 0), byte(x & 8 ? 255 : 0)};
    default:
      return {byte(noise()), byte(noise()), byte(noise())};
  }
}

void Configure(jpeg_compress_struct& encoder, const JpegRecipe& recipe) {
  encoder.image_width = recipe.width;
  encoder.image_height = recipe.height;
  encoder.input_components = sizeof(RgbPixel);
  encoder.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space and overwrite the other settings, so they come
  // between the two.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, recipe.quality, /*force_baseline=*/TRUE);
  // This sets up the components again, so it must precede the sampling factors. The progressive
  // scans depend on the number of components and so come after it.
  if (recipe.gray) jpeg_set_colorspace(&encoder, JCS_GRAYSCALE);
  if (recipe.progressive) jpeg_simple_progression(&encoder);
  encoder.arith_code = recipe.arithmetic;
  encoder.comp_info[0].h_samp_factor = recipe.horizontal_sampling;
  encoder.comp_info[0].v_samp_factor = recipe.vertical_sampling;
  encoder.restart_interval = recipe.restart_interval;
  encoder.optimize_coding = recipe.own_huffman_tables;
  encoder.write_JFIF_header = recipe.jfif;
}

}  // namespace

Bytes EncodeJpeg(const JpegRecipe& recipe) {
  jpeg_error_mgr errors;
  // The standard handler ends the program on an error, so the calls below need no checks.
  jpeg_compress_struct encoder = {.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&encoder);
  uint8_t* data = nullptr;
  size_t size = 0;
  // With a null buffer libjpeg allocates its own and leaves it to the caller to free. The pointer
  // and the size are final only once compression is finished.
  jpeg_mem_dest(&encoder, &data, &size);
  Configure(encoder, recipe);
  jpeg_start_compress(&encoder, TRUE);
  std::minstd_rand noise;
  std::vector<RgbPixel> row(recipe.width);
  for (size_t y = 0; y < recipe.height; ++y) {
    for (size_t x = 0; x < recipe.width; ++x) row[x] = PictureAt(x, y, noise);
    auto* samples = reinterpret_cast<uint8_t*>(row.data());
    jpeg_write_scanlines(&encoder, &samples, 1);
  }
  jpeg_finish_compress(&encoder);
  jpeg_destroy_compress(&encoder);
  Bytes file(data, data + size);
  std::free(data);
  return file;
}

std::vector<RgbPixel> DecodeWithReference(ByteView file) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct decoder = {.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&decoder);
  jpeg_mem_src(&decoder, file.data(), file.size());
  jpeg_read_header(&decoder, TRUE);
  // Colour samples are repeated and not smoothed between neighbours, so the reference stays a
  // plain one.
  decoder.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&decoder);
  std::vector<RgbPixel> pixels(size_t{decoder.output_width} * decoder.output_height);
  for (size_t y = 0; y < decoder.output_height; ++y) {
    auto* samples = reinterpret_cast<uint8_t*>(&pixels[y * decoder.output_width]);
    jpeg_read_scanlines(&decoder, &samples, 1);
  }
  jpeg_destroy_decompress(&decoder);
  return pixels;
}

}  // namespace orvo::test
