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
  uint64_t round = 0;
};

SessionState<KeptTexts> g_kept;

// Empties the table when a driver may have changed a string since it was filled.
std::vector<Entry>& CurrentTexts() {
  KeptTexts& kept = *g_kept;
  const uint64_t changes = DriverChangesSoFar();
  if (kept.driver_changes != changes || kept.language != CurrentLanguage()) {
    kept = {changes, CurrentLanguage(), {}, kept.round + 1};
  }
  return kept.texts;
}

// Where the text is in the table, read first if it was not.
std::vector<Entry>::iterator Find(EFI_HII_HANDLE package, EFI_STRING_ID id, bool* read = nullptr) {
  std::vector<Entry>& texts = CurrentTexts();
  const auto key = std::pair(reinterpret_cast<uintptr_t>(package), id);
  auto place = std::ranges::lower_bound(texts, key, {}, &Entry::key);
  const bool missing = place == texts.end() || place->key() != key;
  if (missing) place = texts.insert(place, {package, id, TextOf(package, id)});
  if (read != nullptr) *read = missing;
  return place;
}

}  // namespace

std::u16string KeptText(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  return Find(package, id)->text;
}

bool ReadTextAhead(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  bool read = false;
  Find(package, id, &read);
  return read;
}

bool ReadTextAgain(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  bool read = false;
  const auto entry = Find(package, id, &read);
  if (read) return true;
  std::u16string now = TextOf(package, id);
  if (now == entry->text) return false;
  entry->text = std::move(now);
  return true;
}

uint64_t KeptTextsRound() {
  CurrentTexts();
  return g_kept->round;
}

std::u16string QuestionHelp(const ControlRecord& control) {
  return KeptText(control.hii_handle, QuestionHelpId(control));
}

void ForgetKeptTexts() {
  g_kept->driver_changes.reset();
  CurrentTexts();
}

}  // namespace orvo
