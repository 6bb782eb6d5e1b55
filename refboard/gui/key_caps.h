// The keys of the on-screen keyboard: where they lie, and how they look.
#pragma once

#include <span>
#include <vector>

#include "platform/protocols/embedded_component.h"

namespace orvo::refboard {

// Stands for the shift key, which types nothing.
inline constexpr char16_t kShiftKey = 0x0F;

struct KeyCap {
  char16_t plain;
  char16_t shifted;
  uint32_t x;
  uint32_t y;
  uint32_t width;
};

enum class CapLook { kIdle, kPointedAt, kDown };

struct KeyLayout {
  static KeyLayout For(ComponentMode mode);

  // Null between the keys.
  const KeyCap* KeyAt(uint32_t x, uint32_t y) const;

  // Both draw into width x height pixels.
  void DrawGround(std::span<Pixel> picture) const;
  void DrawKey(std::span<Pixel> picture, const KeyCap& key, CapLook look, bool shifted) const;

  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<KeyCap> keys;
};

}  // namespace orvo::refboard
