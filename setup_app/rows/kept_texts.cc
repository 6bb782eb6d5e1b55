#include "setup_app/rows/kept_texts.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/callbacks/driver_call.h"
#include "forms/questions/accessors.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

struct Entry {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
  std::u16string text;

  auto key() const { return std::pair(reinterpret_cast<uintptr_t>(package), id); }
};

struct KeptTexts {
  // What the texts were read under.
  std::optional<uint64_t> driver_changes;
  std::string language;
  std::vector<Entry> texts;  // By package and id.
};

SessionState<KeptTexts> g_kept;

// Empties the table when a driver may have changed a string since it was filled.
std::vector<Entry>& CurrentTexts() {
  KeptTexts& kept = *g_kept;
  const uint64_t changes = DriverChangesSoFar();
  if (kept.driver_changes != changes || kept.language != CurrentLanguage()) {
    kept = {changes, CurrentLanguage()};
  }
  return kept.texts;
}

}  // namespace

std::u16string KeptText(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  std::vector<Entry>& texts = CurrentTexts();
  const auto key = std::pair(reinterpret_cast<uintptr_t>(package), id);
  auto place = std::ranges::lower_bound(texts, key, {}, &Entry::key);
  if (place == texts.end() || place->key() != key) {
    place = texts.insert(place, {package, id, TextOf(package, id)});
  }
  return place->text;
}

std::u16string QuestionHelp(const ControlRecord& control) {
  return KeptText(control.hii_handle, QuestionHelpId(control));
}

void ForgetKeptTexts() { g_kept->driver_changes.reset(); }

}  // namespace orvo
