#include "setup_app/favorites/favorite_list.h"

#include <algorithm>

#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "forms/model/lookup.h"
#include "forms/questions/accessors.h"
#include "forms/questions/templates.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

// How many more than were stored one visit to the setup has room for.
constexpr size_t kSpareEntries = 100;

struct DefaultFavorite {
  EFI_STRING_ID prompt;
  EFI_FORM_ID form;
};

constexpr DefaultFavorite kDefaultFavorites[] = {
    {1950, main_form::kTuning},
    {1995, main_form::kTuning},
    {1814, main_form::kTuning},
    {1818, main_form::kTuning},
    {1817, main_form::kTuning},
    {1821, main_form::kTuning},
    {1824, main_form::kTuning},
    {1913, main_form::kTuning},
    {195, main_form::kProcessor},
    {502, main_form::kAdvanced},
    {2875, main_form::kAdvanced},
    {39, main_form::kBoot},
    {2290, main_form::kBoot},
    {37, main_form::kBootConfiguration},
    {1748, main_form::kBootConfiguration},
    {1193, main_form::kBoot},
};

struct FavoriteList {
  bool Has(const FavoriteEntry& entry) const {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }

  Addition Append(const FavoriteEntry& entry) {
    if (Has(entry)) return Addition::kAlreadyThere;
    if (entries.size() >= room) return Addition::kListFull;
    entries.push_back(entry);
    return Addition::kAdded;
  }

  std::vector<FavoriteEntry> entries;
  size_t room = 0;                        // 0 until the list is loaded.
  std::optional<uint8_t> unwritten_mark;  // What `CheckFavDelAll` has refused to take.
};

SessionState<FavoriteList> g_list;

FavoriteEntry EntryOf(const ControlRecord& question) {
  const PageRecord* page = FindPresentPage(question.page);
  return {question.key, question.key_part, page != nullptr ? page->form_id : EFI_FORM_ID{0}};
}

ControlRecord* QuestionOf(const FavoriteEntry& entry) {
  const PageRecord* page = FindSetupPage(entry.form);
  if (page == nullptr) return nullptr;
  for (ControlRecord* control : page->controls) {
    if (control->key != entry.key || control->key_part != entry.key_part) continue;
    return IsTemplateQuestion(*control) ? nullptr : control;
  }
  return nullptr;
}

bool IsDefaultFavorite(const ControlRecord& control) {
  const EFI_STRING_ID prompt = QuestionPromptId(control);
  const auto names_it = [&](const DefaultFavorite& favorite) {
    return favorite.prompt == prompt && IsSetupForm(GetPageByIndex(control.page), favorite.form);
  };
  return std::any_of(std::begin(kDefaultFavorites), std::end(kDefaultFavorites), names_it) &&
         !IsTemplateQuestion(control);
}

void AppendDefaults() {
  for (const FavoriteEntry& entry : BuildDefaultFavorites()) g_list->Append(entry);
}

void RemoveListedFavorites() {
  std::erase_if(g_list->entries,
                [](const FavoriteEntry& entry) { return QuestionOf(entry) != nullptr; });
}

EFI_STATUS MarkAllDeleted(bool deleted) {
  const uint8_t mark = deleted;
  const EFI_STATUS status =
      WriteVariable(kFavoritesDeletedVariable, kStoredBootOnly, BytesOf(mark));
  g_list->unwritten_mark = Failed(status) ? std::optional(mark) : std::nullopt;
  return status;
}

}  // namespace

std::vector<FavoriteEntry> ParseFavorites(ByteView stored) {
  FavoriteList list{.room = kMostFavorites};
  for (ByteReader in(stored); in.remaining() >= sizeof(FavoriteEntry);) {
    if (list.Append(in.Read<FavoriteEntry>()) == Addition::kListFull) break;
  }
  return list.entries;
}

std::vector<FavoriteEntry> BuildDefaultFavorites() {
  std::vector<FavoriteEntry> entries;
  ForEachControl([&entries](const ControlRecord& control) {
    if (IsDefaultFavorite(control)) entries.push_back(EntryOf(control));
  });
  return entries;
}

void LoadFavorites() {
  const Buffer stored = ReadVariableAlloc(kFavoritesVariable);
  g_list->entries = ParseFavorites(stored.view());
  g_list->room = std::min(g_list->entries.size() + kSpareEntries, kMostFavorites);
  const bool all_deleted = ReadVariable<uint8_t>(kFavoritesDeletedVariable).value_or(0) != 0;
  if (stored.size() == 0 && !all_deleted) AppendDefaults();
}

EFI_STATUS StoreFavorites() {
  if (g_list->room == 0) return EFI_SUCCESS;
  if (const std::optional<uint8_t> mark = g_list->unwritten_mark) {
    if (const EFI_STATUS status = MarkAllDeleted(*mark); Failed(status)) return status;
  }
  if (g_list->entries.empty()) return DeleteVariable(kFavoritesVariable);
  return WriteVariable(kFavoritesVariable, kStoredRuntime, ElementBytes(g_list->entries));
}

std::vector<ControlRecord*> FavoriteQuestions() {
  std::vector<ControlRecord*> questions;
  for (const FavoriteEntry& entry : g_list->entries) {
    if (ControlRecord* question = QuestionOf(entry)) questions.push_back(question);
  }
  return questions;
}

Addition AddFavorite(const ControlRecord& question) {
  const Addition result = g_list->Append(EntryOf(question));
  if (result == Addition::kAdded) MarkAllDeleted(false);
  return result;
}

bool RemoveFavorite(const ControlRecord& question) {
  return std::erase(g_list->entries, EntryOf(question)) != 0;
}

void DeleteAllFavorites() {
  RemoveListedFavorites();
  MarkAllDeleted(true);
}

void RecoverDefaultFavorites() {
  RemoveListedFavorites();
  AppendDefaults();
  MarkAllDeleted(false);
}

}  // namespace orvo
