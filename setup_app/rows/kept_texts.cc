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

uintptr_t KeyOf(EFI_HII_HANDLE package) { return reinterpret_cast<uintptr_t>(package); }

struct Entry {
  EFI_HII_HANDLE package;
  EFI_STRING_ID id;
  std::u16string text;

  auto key() const { return std::pair(KeyOf(package), id); }
};

// The count of driver changes when the texts of a package began to be kept.
struct PackageRead {
  EFI_HII_HANDLE package;
  uint64_t changes;
};

struct KeptTexts {
  std::optional<std::string> language;  // What the texts were read in.
  std::vector<Entry> texts;             // By package and id.
  std::vector<PackageRead> packages;
  uint64_t round = 0;
};

SessionState<KeptTexts> g_kept;

// Empties the table when the language has changed since it was filled.
KeptTexts& CurrentTexts() {
  KeptTexts& kept = *g_kept;
  if (kept.language != CurrentLanguage()) kept = {CurrentLanguage(), {}, {}, kept.round + 1};
  return kept;
}

// Lets go of the package's texts when its driver may have changed a string since they were read.
void LetGoIfChanged(KeptTexts& kept, EFI_HII_HANDLE package) {
  const uint64_t changes = LastDriverChangeOf(package);
  auto read = std::ranges::find(kept.packages, package, &PackageRead::package);
  if (read == kept.packages.end()) {
    kept.packages.push_back({package, changes});
    return;
  }
  if (read->changes == changes) return;
  read->changes = changes;
  std::erase_if(kept.texts, [package](const Entry& entry) { return entry.package == package; });
}

// Where the text is in the table, read first if it was not.
std::vector<Entry>::iterator Find(EFI_HII_HANDLE package, EFI_STRING_ID id, bool* read = nullptr) {
  KeptTexts& kept = CurrentTexts();
  LetGoIfChanged(kept, package);
  std::vector<Entry>& texts = kept.texts;
  const auto key = std::pair(KeyOf(package), id);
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

uint64_t KeptTextsRound() { return CurrentTexts().round; }

std::u16string QuestionHelp(const ControlRecord& control) {
  return KeptText(control.hii_handle, QuestionHelpId(control));
}

void ForgetKeptTexts() {
  g_kept->language.reset();
  CurrentTexts();
}

}  // namespace orvo
