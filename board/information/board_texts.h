// The board's values as the texts of the information panels, which may hold colour sequences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/information/board_values.h"

namespace orvo {

inline constexpr std::u16string_view kLabelColor = u"\x1B[;37;m";
inline constexpr std::u16string_view kValueColor = u"\x1B[;45;m";
inline constexpr std::u16string_view kAlertColor = u"\x1B[;42;m";

inline constexpr size_t kDimmSlotCount = 4;

enum class BoardItemId : int32_t {
  kFirmwareLine,
  kProcessorName,
  kCpuClock,
  kBaseClock,
  kCpuRatio,
  kCoreVoltage,
  kCpuTemperature,
  kBoardTemperature,
  kMemorySummary,
  kMemoryClock,
  kDramVoltage,
  kSpareVoltage,
  kMemorySize,
  kRail3V3,
  kRail5V,
  kRail12V,
  kCpuFan,
  kChassisFan1,
  kChassisFan2,
  kChassisFan3,
  kSpareFan1,  // Has no text.
  kSpareFan2,
  kPump,
};

struct BoardItemText {
  std::u16string text;
  uint64_t fan_speed = 0;  // Of the items that are fans.
};

// Nothing for an item without a text, and while the cache lacks `Setup` or `ZFan`.
std::optional<BoardItemText> GetBoardItemText(BoardItemId item);

// "DIMM_A1: " and the module. Empty beyond the slots.
std::u16string GetDimmItemText(size_t slot);

// "Label: value", each in its colour.
std::u16string LabelledText(std::u16string_view label, std::u16string_view value);

}  // namespace orvo
