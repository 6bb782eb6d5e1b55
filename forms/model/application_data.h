// What the parsed forms own beside the engine tables, and the ways to add to both.
#pragma once

#include <deque>
#include <optional>

#include "core/setup_data/engine_tables.h"
#include "forms/model/formset_entry.h"
#include "forms/model/question_index.h"

namespace orvo {

struct ApplicationData {
  std::deque<FormsetEntry> formsets;
  std::deque<ControlRecord> controls;  // Pages point into it.
  QuestionIndex questions;
  PageNumber adoption_page = kMainPage;
};

ApplicationData& AppData();

// Null for a handle that no parse has seen.
FormsetEntry* FindFormsetEntry(EFI_HII_HANDLE handle);

ControlRecord& AppendControlRecord(ControlRecord control);

// An empty page with its number set; null when the numbers have run out.
PageRecord* AppendPageData();

VariableIndex AppendVariableRecord(const VariableRecord& record);
uint16_t FindOrAddFormsetId(const FormsetIdRecord& id);

// Tells the user that the forms are larger than the engine is meant for. The parse goes on.
void ReportParseLimit(const char16_t* text);

}  // namespace orvo
