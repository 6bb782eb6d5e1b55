// The modal menu of the graphical setup: a list from which one row is chosen.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/protocols/post_screen.h"

namespace orvo {

struct PopupMenuRow {
  std::u16string text;
  bool enabled = true;
};

// Nothing unless a row was chosen in the list. Without rows an error dialog opens instead.
std::optional<size_t> RunPopupMenu(std::u16string_view title, std::u16string_view help,
                                   std::span<const PopupMenuRow> rows);

// The post-screen protocol's member while the setup runs. EFI_UNSUPPORTED when nothing was chosen.
EFI_STATUS EFIAPI ShowPopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID title, EFI_STRING_ID help,
                                PopupMenuItem* items, uint16_t count, uint16_t* index);

}  // namespace orvo
