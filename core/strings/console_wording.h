// Our texts as the console can show them. A serial terminal shows little beyond ASCII, and prints
// a '?' for each character of another language.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "resources/text.h"

namespace orvo {

// A text in the given language, or in the current one for none.
using Wording = std::function<std::u16string(std::string_view language)>;

Wording Worded(Text text);

// In the current language, or in English where the console says that it cannot show that.
std::u16string ShownOnConsole(const Wording& wording);
std::u16string ShownOnConsole(Text text);

}  // namespace orvo
