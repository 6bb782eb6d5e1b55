// The board's settings as a text file for people to read.
#pragma once

#include <string>

namespace orvo {

// The whole file: a byte-order mark, the time, and a line "prompt [value]" for each question that
// is in sight or grey. Empty when there is no such question.
std::u16string BuildSettingsText();

}  // namespace orvo
