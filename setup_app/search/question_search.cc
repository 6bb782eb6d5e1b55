#include "setup_app/search/question_search.h"

#include <algorithm>

#include "core/passwords/password_encoding.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/characters.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/conditions/condition_tests.h"
#include "forms/questions/accessors.h"
#include "setup_app/rows/form_lookup.h"

namespace orvo {
namespace {

// Their questions mean nothing outside their forms.
constexpr EFI_FORM_ID kUnsearchedForms[] = {0,
                                            main_form::kMemoryDetails,
                                            main_form::kInternal,
                                            10022,
                                            10023,
                                            10024,
                                            10025,
                                            10027,
                                            10028,
                                            10039,
                                            10042,
                                            10050,
                                            10051,
                                            10052,
                                            10053,
                                            10065,
                                            10066,
                                            10068,
                                            10069,
                                            10070,
                                            10074,
                                            10254,
                                            10256,
                                            10270};

bool IsSearched(const PageRecord& page) {
  return IsSetupPage(&page) &&
         std::count(std::begin(kUnsearchedForms), std::end(kUnsearchedForms), page.form_id) == 0;
}

bool IsSetting(const ControlRecord& control) {
  return control.type == ControlType::kOneOf || control.type == ControlType::kCheckbox ||
         control.type == ControlType::kNumeric || control.type == ControlType::kString;
}

// A prompt that has no English text comes in another language.
bool ReadPrompt(const ControlRecord& control, std::u16string& prompt) {
  const EFI_STRING_ID id = QuestionPromptId(control);
  return id != kNoString && !Failed(StringByIdIntoBuffer(control.hii_handle, id, prompt, kEnglish));
}

}  // namespace

bool IsQueryTooShort(std::u16string_view query) {
  return query.empty() || (query.size() == 1 && !IsDigit(query.front()));
}

std::vector<ControlRecord*> SearchQuestions(std::u16string query) {
  UpcaseChars(query);
  std::vector<ControlRecord*> hits;
  std::u16string prompt;
  for (const PageRecord& page : Tables().pages) {
    if (!IsSearched(page)) continue;
    for (ControlRecord* control : page.controls) {
      if (!IsSetting(*control) || !ReadPrompt(*control, prompt)) continue;
      UpcaseChars(prompt);
      if (prompt.find(query) == std::u16string::npos) continue;
      if (ConditionTestValue(*control) == kNoTestValue) hits.push_back(control);
      if (hits.size() == kMostSearchHits) return hits;
    }
  }
  return hits;
}

}  // namespace orvo
