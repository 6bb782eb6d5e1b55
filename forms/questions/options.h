// The choices that a one-of question, an ordered list or a check box offers now.
#pragma once

#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

struct QuestionOptions {
  EFI_HII_HANDLE strings = nullptr;  // The package that holds their texts.
  std::vector<QuestionOption> options;
};

// A check box offers "Disabled" and "Enabled".
QuestionOptions GetQuestionOptions(const ControlRecord& control);

// The options in the question's scope, without those that are suppressed.
std::vector<QuestionOption> CollectOneOfOptions(const ControlRecord& control);

// IfrTypeWidth gives the width of an entry.
IfrType OrderedListEntryType(const ControlRecord& control);

}  // namespace orvo
