// The special forms of an option's text, which a board uses to colour it or to show a status.
//
//   [:C 05 FFFF0000 FF000000]Hello     the length, the text's colour, the ground's, and the text
//   [:S 04 R    ]Busy                  the mode (N for none), the length, the colour, and the text
//
// A text that is too short for its form is plain, and a length is cut at the text's end.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "toolkit/base/color.h"
#include "toolkit/values/value_description.h"

namespace orvo {

struct ColoredOption {
  std::u16string_view text;
  Color color = kNoColor;
  Color background = kNoColor;
};

std::optional<ColoredOption> ParseColoredOption(std::u16string_view text);

// The third of exactly three options can be a status entry, which is not offered as a choice. Of
// a list that is read as it is wanted, only that third is read.
inline constexpr size_t kStatusIndex = 2;  // Among the options.
size_t CountChoices(std::span<const OptionEntry> options);
size_t CountChoices(const OptionList& options);
// What such an entry wants shown in place of the chosen option, if anything.
std::optional<ColoredOption> FindStatus(std::span<const OptionEntry> options);
std::optional<ColoredOption> FindStatus(const OptionList& options);

}  // namespace orvo
