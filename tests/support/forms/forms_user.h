// Works the forms engine as a front end does, finding questions by their prompts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo::test {

// Parses the forms and loads the caches, with the callbacks that go with that.
EFI_STATUS OpenForms();

// Null when no present page has it.
ControlRecord* FindControl(std::u16string_view prompt);

uint64_t NumberOf(const ControlRecord& control);

// Writes the value and, for an interactive question, asks its driver. An action takes no value.
EFI_STATUS Edit(const ControlRecord& control, ByteView value);
EFI_STATUS EditNumber(const ControlRecord& control, uint64_t number);

// Evaluates all that a front end would for every control, and gives the number of controls.
size_t LookAtEverything();

// A line for each record that disagrees with the HII database or with another record.
std::vector<std::string> StaleRecords();

}  // namespace orvo::test
