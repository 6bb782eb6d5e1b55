// Template questions. Each stands in its form for one row for every element of a list: the boot
// options, the languages, the drives, the other drivers' formsets.
#pragma once

#include <string>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

bool IsTemplateQuestion(const ControlRecord& control);

// The questions that it stands for now, with their prompts, options and destinations.
std::vector<ControlRecord> ExpandTemplate(const ControlRecord& question);

// The prompt is another driver's, and no format: only its first integer directive is filled in.
std::u16string NumberedPrompt(std::u16string_view prompt, size_t number);

// The page whose template lists the other drivers' formsets, once that has been shown.
PageNumber AdoptionPageNumber();

}  // namespace orvo
