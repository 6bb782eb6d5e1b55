// The user's own list of questions. It is edited in memory, and `MyFav` gets it with the settings.
#pragma once

#include <vector>

#include "core/setup_data/records.h"
#include "setup_app/gui_variables.h"

namespace orvo {

// Names a question of the board's formset from one boot to the next. `MyFav` is an array of these.
struct FavoriteEntry {
  uint16_t key;
  uint16_t key_part;
  EFI_FORM_ID form;

  friend bool operator==(const FavoriteEntry&, const FavoriteEntry&) = default;
};
static_assert(sizeof(FavoriteEntry) == 6);

inline constexpr VariableName kFavoritesVariable{u"MyFav", SETUP_GUI_VARIABLE_GUID};

// One byte, which keeps the defaults away from a list that was emptied on purpose.
inline constexpr VariableName kFavoritesDeletedVariable{u"CheckFavDelAll", SETUP_GUI_VARIABLE_GUID};

inline constexpr size_t kMostFavorites = 1024;

// The operating system can write the variable, so the bytes may be anything.
std::vector<FavoriteEntry> ParseFavorites(ByteView stored);

// The board's choice, in the order of the forms.
std::vector<FavoriteEntry> BuildDefaultFavorites();

// The stored list or, without one, the defaults. The forms must have been read.
void LoadFavorites();

// Does nothing in a setup that has loaded none.
EFI_STATUS StoreFavorites();

// An entry whose question is not there now is left out, but stays in the list.
std::vector<ControlRecord*> FavoriteQuestions();

enum class Addition { kAdded, kAlreadyThere, kListFull };
Addition AddFavorite(const ControlRecord& question);

// False when it was none.
bool RemoveFavorite(const ControlRecord& question);

void DeleteAllFavorites();
void RecoverDefaultFavorites();

}  // namespace orvo
