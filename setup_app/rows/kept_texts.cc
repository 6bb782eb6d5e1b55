#include "setup_app/rows/kept_texts.h"

#include <map>
#include <optional>
#include <utility>

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/callbacks/driver_call.h"
#include "forms/questions/accessors.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

struct KeptTexts {
  // What the texts were read under.
  std::optional<uint64_t> driver_changes;
  std::string language;
  std::map<std::pair<EFI_HII_HANDLE, EFI_STRING_ID>, std::u16string> texts;
};

SessionState<KeptTexts> g_kept;

// Empties the table when a driver may have changed a string since it was filled.
auto& CurrentTexts() {
  KeptTexts& kept = *g_kept;
  const uint64_t changes = DriverChangesSoFar();
  if (kept.driver_changes != changes || kept.language != CurrentLanguage()) {
    kept = {changes, CurrentLanguage()};
  }
  return kept.texts;
}

}  // namespace

std::u16string KeptText(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  auto& texts = CurrentTexts();
  const auto [place, added] = texts.try_emplace({package, id});
  if (added) place->second = TextOf(package, id);
  return place->second;
}

std::u16string QuestionHelp(const ControlRecord& control) {
  return KeptText(control.hii_handle, QuestionHelpId(control));
}

void ForgetKeptTexts() { g_kept->driver_changes.reset(); }

}  // namespace orvo
