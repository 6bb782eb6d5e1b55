// Makes a text fit the room that a control has for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvo {

inline constexpr std::u16string_view kEllipsis = u"...";

// Sizes are unsigned, and a caller may ask for a box of any size.
constexpr size_t LessBy(size_t size, size_t amount) { return size > amount ? size - amount : 0; }

std::u16string_view CutToColumns(std::u16string_view text, size_t columns);

// A text that is wider than `columns` is cut, so that it fits with "..." at its end.
std::u16string Abbreviate(std::u16string_view text, size_t columns);

std::vector<std::u16string_view> LinesOf(std::u16string_view text);
size_t WidestLineColumns(std::u16string_view text);

}  // namespace orvo
