#include "setup_app/rows/question_help.h"

#include <optional>
#include <vector>

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/callbacks/driver_call.h"
#include "forms/questions/accessors.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

struct HelpText {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
  std::u16string text;
};

struct QuestionHelps {
  // What the texts were read under.
  std::optional<uint64_t> driver_changes;
  std::string language;
  std::vector<HelpText> texts;
};

SessionState<QuestionHelps> g_helps;

// Empties the list when a driver may have changed a string since it was filled.
std::vector<HelpText>& CurrentTexts() {
  QuestionHelps& helps = *g_helps;
  const uint64_t changes = DriverChangesSoFar();
  if (helps.driver_changes != changes || helps.language != CurrentLanguage()) {
    helps = {changes, CurrentLanguage()};
  }
  return helps.texts;
}

}  // namespace

std::u16string QuestionHelp(const ControlRecord& control) {
  std::vector<HelpText>& texts = CurrentTexts();
  const EFI_STRING_ID id = QuestionHelpId(control);
  for (const HelpText& help : texts) {
    if (help.package == control.hii_handle && help.id == id) return help.text;
  }
  texts.push_back({control.hii_handle, id, TextOf(control.hii_handle, id)});
  return texts.back().text;
}

void ForgetQuestionHelp() { g_helps->driver_changes.reset(); }

}  // namespace orvo
