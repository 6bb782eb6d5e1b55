// The board's feature switches. The board writes them; the setup only reads.
#pragma once

#include <cstddef>

#include "platform/uefi/variable.h"

namespace orvo {

inline constexpr EFI_GUID BOARD_ITEM_CONTROL_GUID = Guid("0024FD50-3BC1-436C-BDDD-2C92515C1285");
inline constexpr VariableName kBoardItemControlVariable{u"SIBoardItemControl",
                                                        BOARD_ITEM_CONTROL_GUID};

struct BoardItemControl {
  uint8_t other_0;
  uint8_t boot_menu_key;  // F8 opens the boot menu on the VY Mode page.
  std::array<uint8_t, 5> other_1;
  uint8_t keep_post_prompt;
  uint8_t other_2;
  uint8_t hide_top_bar_picture;
  std::array<uint8_t, 11> other_3;
  uint8_t show_master_password;  // Only the value 1 counts.
  std::array<uint8_t, 2> other_4;
  uint8_t internet_update;
  std::array<uint8_t, 4> other_5;
};
static_assert(sizeof(BoardItemControl) == 29);
static_assert(offsetof(BoardItemControl, hide_top_bar_picture) == 9);
static_assert(offsetof(BoardItemControl, show_master_password) == 21);

}  // namespace orvo
