// The settings that differ from what they were, as lines for the user to read.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/setup_data/records.h"
#include "core/variables/variable_cache.h"

namespace orvo {

inline constexpr size_t kLongestChangeLine = 99;

// Whether the page is one of the board's own, and holds settings.
bool IsListedPage(const PageRecord& page);

// "prompt [old]->[new]" for each of the board's own questions, in the order of the forms, then for
// each question of other drivers' forms that is saved or whose driver is called back, and then for
// each place of the boot order.
std::vector<std::u16string> ListChanges(const VariableCache& before);

// For a question of another driver whose driver has been told of the user's change, through its
// callback.
void NoteToldChange(const ControlRecord& question);

// Whether a driver has been told of a change that the values cannot show: of a formset that came
// after the setup was entered, or of a question whose value has no text.
bool HasUnlistedChanges(const VariableCache& before);

// The value of a one-of, check box, number or string question in that cache, without colours. A
// value that no option has reads as the first option. Nothing for other controls.
std::optional<std::u16string> QuestionValueText(const ControlRecord& question,
                                                const VariableCache& cache);

}  // namespace orvo
