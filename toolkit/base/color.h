// Colours, written 0xAARRGGBB and not premultiplied.
#pragma once

#include <cstdint>

namespace orvo {

using Color = uint32_t;

// Draws nothing. Where a colour is optional it also means "none given".
inline constexpr Color kNoColor = 0;

inline constexpr uint8_t kOpaqueAlpha = 0xFF;

constexpr uint8_t AlphaOf(Color color) { return static_cast<uint8_t>(color >> 24); }

constexpr Color WithAlpha(Color color, uint8_t alpha) {
  return (color & 0x00FFFFFF) | Color{alpha} << 24;
}

constexpr uint8_t MultiplyAlpha(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>(a * b / kOpaqueAlpha);
}

}  // namespace orvo
