// The options of the questions whose choices are in no form: languages, boot and driver options,
// and legacy devices. Each function takes a row that was copied from a template question.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// A value is an index into the language list.
void BuildLanguageOptions(ControlRecord& row);

// The options that are not hidden, by their numbers, and "Disabled".
void BuildBootOrderOptions(ControlRecord& row);
void BuildDriverOrderOptions(ControlRecord& row);

// The devices of the current BBS option, and "Disabled". The row's offset counts from the group's
// first entry before the call, and from the start of the variable after it.
void BuildBbsPriorityOptions(ControlRecord& row);

// The form's own option, which deletes nothing, and then the options that can be deleted.
void BuildDeleteBootOptions(ControlRecord& row);
void BuildDeleteDriverOptions(ControlRecord& row);

}  // namespace orvo
