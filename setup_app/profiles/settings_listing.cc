#include "setup_app/profiles/settings_listing.h"

#include <algorithm>

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "forms/conditions/condition_tests.h"
#include "forms/conditions/conditions.h"
#include "forms/questions/accessors.h"
#include "platform/uefi/system_table.h"
#include "setup_app/changes/change_list.h"
#include "setup_app/drives/drive_files.h"

namespace orvo {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

// Beside those that the list of changes leaves out.
constexpr EFI_FORM_ID kUnlistedForms[] = {10026, 10027, 10483};

bool IsInListing(const PageRecord& page) {
  return page.hii_handle != nullptr && !page.flags.adopted && IsListedPage(page) &&
         Tables().formset_ids[page.formset].guid == MAIN_SETUP_FORMSET_GUID &&
         std::count(std::begin(kUnlistedForms), std::end(kUnlistedForms), page.form_id) == 0;
}

// Empty for a control that is not listed.
std::u16string SettingLine(const ControlRecord& control) {
  const std::optional<std::u16string> value = QuestionValueText(control, Caches().edited);
  if (!value || ConditionTestValue(control) != kNoTestValue) return {};
  const ConditionState state = EvaluateControlCondition(control);
  if (state != ConditionState::kShown && state != ConditionState::kGrayedOut) return {};
  const std::u16string prompt =
      StripColorCodes(TextOf(control.hii_handle, QuestionPromptId(control)));
  return FormatWideUnbounded(u"%s [%s]", TrimChar(prompt, u' '), *value) + u"\r\n";
}

std::u16string TimeStampLine() {
  EFI_TIME now = {};
  Runtime().GetTime(&now, nullptr);
  return FormatWideUnbounded(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day,
                             now.Hour, now.Minute, now.Second) +
         u"\r\n";
}

}  // namespace

std::u16string BuildSettingsText() {
  std::u16string lines;
  for (const PageRecord& page : Tables().pages) {
    if (!IsInListing(page)) continue;
    for (const ControlRecord* control : page.controls) lines += SettingLine(*control);
  }
  return lines.empty() ? lines : kByteOrderMark + TimeStampLine() + lines;
}

}  // namespace orvo
