#include "setup_app/hotkey_table.h"

namespace orvo {
namespace {

constexpr HotkeyEntry kHotkeys[] = {
    {SCAN_F11, [] {}},
};

}  // namespace

std::span<const HotkeyEntry> HotkeyTable() { return kHotkeys; }

}  // namespace orvo
