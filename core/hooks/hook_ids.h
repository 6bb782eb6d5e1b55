// Every point at which board code may take part in the engine's work, with the signature of its
// handlers. resources/hook_table.cc lists the handlers.
#pragma once

#include <vector>

#include "platform/uefi/pool.h"

namespace orvo {

enum class KeyAction : uint32_t;
struct ColorScheme;
struct KeyData;
struct MessageBoxPrompt;
struct PointerRecord;

template <typename Signature>
struct Hook {
  using Handler = Signature*;

  uint32_t id;
};

using PlainHook = Hook<void()>;
using RecordHook = Hook<uint64_t(void* record)>;

// POST.
inline constexpr PlainHook HOOK_ENGINE_INIT{0xFFFF0005};
inline constexpr PlainHook HOOK_DRAW_POST_LOGO{0xFFFF0001};
inline constexpr PlainHook HOOK_POST_SCREEN_READY{0xFFFF0021};
inline constexpr PlainHook HOOK_POST_SCREEN_REDRAWN{0xFFFF0023};
inline constexpr PlainHook HOOK_HIDE_POST_LOGO{0xFFFF0025};
inline constexpr Hook<bool()> HOOK_CHECK_POST_PASSWORD{0xFFFF0002};  // True: it drew on the screen.
inline constexpr PlainHook HOOK_CHECK_POST_KEYS{0xFFFF0008};
inline constexpr PlainHook HOOK_POST_END_BEGIN{0xFFFF0006};
inline constexpr PlainHook HOOK_POST_WAIT_TICK{0xFFFF000F};

// Booting.
inline constexpr PlainHook HOOK_PROCEED_TO_BOOT{0xFFFF0004};
inline constexpr PlainHook HOOK_BOOT_MENU_POPUP{0xFFFF001B};
inline constexpr PlainHook HOOK_BOOT_MENU_SELECTION{0xFFFF001C};
inline constexpr PlainHook HOOK_BOOT_OVERRIDE{0xFFFF0020};
inline constexpr PlainHook HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr PlainHook HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr PlainHook HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr PlainHook HOOK_AFTER_EFI_BOOT{0xFFFF000C};

// Setup.
inline constexpr PlainHook HOOK_BEFORE_SETUP{0xFFFF0003};
inline constexpr PlainHook HOOK_SETUP_PAGES_INIT{0xFFFF0022};
inline constexpr PlainHook HOOK_SETUP_ENTERED{0xFFFF0026};
inline constexpr PlainHook HOOK_VALUE_CHANGED{0xFFFF001A};
inline constexpr PlainHook HOOK_VALUES_SAVED{0xFFFF000D};
inline constexpr PlainHook HOOK_CHANGES_DISCARDED{0xFFFF0019};
inline constexpr Hook<void(const std::vector<Buffer>& defaults, const MessageBoxPrompt*)>
    HOOK_LOAD_DEFAULTS{0xFFFF001D};
inline constexpr PlainHook HOOK_DEFAULTS_LOADED{0xFFFF000E};
inline constexpr PlainHook HOOK_DEFAULT_ORDERS_LOADED{0xFFFF0018};
inline constexpr PlainHook HOOK_USER_DEFAULTS_RESTORED{0xFFFF0017};
inline constexpr PlainHook HOOK_BEFORE_RESET{0xFFFF001E};

// Input and text mode.
inline constexpr Hook<KeyAction(KeyData)> HOOK_MAP_KEY_ACTION{0xFFFF0007};
inline constexpr Hook<KeyAction(const PointerRecord&)> HOOK_MAP_MOUSE_ACTION{0xFFFF001F};
inline constexpr Hook<void(ColorScheme&)> HOOK_GET_COLORS{0xFFFF0015};
inline constexpr Hook<void(std::span<char16_t> password)> HOOK_ENCODE_PASSWORD{0xFFFF0014};
inline constexpr PlainHook HOOK_KEY_REJECTED{0xFFFF0016};

// For a board port's own use; the engine calls none of them.
inline constexpr RecordHook HOOK_SPARE_10{0xFFFF0010};
inline constexpr RecordHook HOOK_SPARE_11{0xFFFF0011};
inline constexpr RecordHook HOOK_SPARE_12{0xFFFF0012};
inline constexpr RecordHook HOOK_SPARE_13{0xFFFF0013};
inline constexpr Hook<void(void* record, uint64_t value)> HOOK_SPARE_24{0xFFFF0024};
inline constexpr PlainHook HOOK_SPARE_27{0xFFFF0027};

}  // namespace orvo
