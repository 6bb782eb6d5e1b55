// The actions that concern all settings at once: discarding, loading defaults and saving. Each asks
// first when it is given a prompt, and changes nothing when the user declines.
#pragma once

#include "core/dialogs/message_boxes.h"
#include "core/variables/variable_cache.h"

namespace orvo {

inline constexpr MessageBoxPrompt kLoadPreviousPrompt{Text::kLoadPreviousTitle,
                                                      Text::kLoadPreviousQuestion};
inline constexpr MessageBoxPrompt kSaveAndExitPrompt{Text::kSaveAndExitTitle,
                                                     Text::kSaveAndExitQuestion};
inline constexpr MessageBoxPrompt kSaveAndResetPrompt{Text::kSaveAndResetTitle,
                                                      Text::kSaveAndResetQuestion};
inline constexpr MessageBoxPrompt kExitWithoutSavingPrompt{Text::kExitWithoutSavingTitle,
                                                           Text::kExitWithoutSavingQuestion};

// Loads the stored values again, and the language that setup was entered with. EFI_ABORTED when the
// user declines.
EFI_STATUS DiscardChanges(const MessageBoxPrompt* prompt = nullptr);

// Copies each question's value from a cache of the variable cache's shape. The driver of an
// interactive question has the first say. Passwords and the language stay.
void LoadDefaults(const VariableCache& defaults, const MessageBoxPrompt* prompt = nullptr);

// True when all was written; the user is told when it was not.
bool SaveChangedVariables(const MessageBoxPrompt* prompt);

// Both always ask. True when the setup is to be left.
bool SaveChanges();
bool ExitWithoutSaving();

}  // namespace orvo
