// Finds the board's settings by their English prompts.
#pragma once

#include <string>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

inline constexpr size_t kMostSearchHits = 512;

// One letter would find nearly everything; one digit does not.
bool IsQueryTooShort(std::u16string_view query);

// The first questions, in the order of the forms, whose prompt contains the query. The case of the
// letters A to Z does not count. Those that are hidden or grey now are found too.
std::vector<ControlRecord*> SearchQuestions(std::u16string query);

}  // namespace orvo
