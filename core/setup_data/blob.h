// The setup-data blob: the board's own forms as the firmware build parsed them, with the list of
// variables that the engine starts from.
#pragma once

#include <optional>
#include <vector>

#include "core/setup_data/records.h"

namespace orvo {

struct BuildTimeControl {
  ControlRecord record;

  // They become the record's opcodes once the formset's package is at hand, and are not checked.
  uint64_t question_offset = 0;   // From the start of the package; 0 for none.
  uint64_t condition_offset = 0;  // From the question, or the package without one; 0 for none.
};

struct BuildTimePage {
  PageRecord record;  // Without controls.
  std::vector<BuildTimeControl> controls;
};

struct ScreenStrings {
  EFI_STRING_ID title = 0;
  EFI_STRING_ID version = 0;
  EFI_STRING_ID footer = 0;
};

// Every index in it that names a formset or a variable is in range.
struct SetupDataBlob {
  EFI_GUID formset_guid;
  ScreenStrings screen_strings;
  std::vector<BuildTimePage> pages;
  std::vector<VariableRecord> variables;
  std::vector<FormsetIdRecord> formset_ids;
  std::vector<SpecialControlRecord> special_controls;

  // The length of each formset's package at build time, from the second formset id on.
  std::vector<uint32_t> FormsetLengthTable;
};

// Nothing when any record lies outside the bytes.
std::optional<SetupDataBlob> ParseSetupDataBlob(ByteView bytes);

}  // namespace orvo
