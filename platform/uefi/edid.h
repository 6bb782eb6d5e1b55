// A monitor's description of itself.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_EDID_ACTIVE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("BD8C1056-9F36-44EC-92A8-A6337F817986");

  uint32_t SizeOfEdid;
  const uint8_t* Edid;
};

// The pixels of one direction: twelve bits each for the picture and for the blanking.
struct EdidSpan {
  uint8_t active_low;
  uint8_t blanking_low;
  uint8_t blanking_high : 4;
  uint8_t active_high : 4;

  constexpr size_t active() const { return size_t{active_high} << 8 | active_low; }
};

struct EdidBlock {
  static constexpr uint8_t kFirstTimingIsPreferred = 0x2;

  std::array<uint8_t, 24> identity;
  uint8_t features;
  std::array<uint8_t, 29> colors_and_standard_timings;
  // The start of the first detailed timing.
  uint16_t pixel_clock;
  EdidSpan horizontal;
  EdidSpan vertical;
  std::array<uint8_t, 66> other;
};
static_assert(sizeof(EdidBlock) == 128 && offsetof(EdidBlock, horizontal) == 56);

}  // namespace orvo
