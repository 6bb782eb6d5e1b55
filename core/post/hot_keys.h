// Keys that stand for a boot option, from the Key#### variables, and keys that board code claims.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/post/boot_flow_table.h"
#include "platform/protocols/key_code.h"

namespace orvo {

// Has the keys listed afresh when one is next matched, and tells the operating system now that hot
// keys are supported.
void EnumerateHotKeys();

// Leaves none, until they are added.
void ClearHotKeys();

// Takes the name of a Key#### variable. It is ignored when it is cut short, or when its boot option
// has changed since the key was assigned.
void AddHotKey(const std::u16string& name);

// What BOOT_FLOW_HOT_KEY boots, and what BOOT_FLOW_HOT_KEY_HANDLER runs.
struct HotKeyRequest {
  std::optional<uint16_t> option;
  BootFlowCallback callback = nullptr;
};

const HotKeyRequest& LastHotKey();

// The option of the first hot key that matches becomes the one requested.
bool MatchBootHotKey(const KeyData& key);

// Answers with what the end of POST is to run for the key, or with null to leave it to others.
using HotKeyHandler = BootFlowCallback (*)(const KeyData& key);

// A board port lists its handlers here.
inline constexpr std::array<HotKeyHandler, 0> kHotKeyHandlers = {};

// The callback of the first handler to claim the key becomes the one requested.
bool MatchHotKeyHandler(const KeyData& key,
                        std::span<const HotKeyHandler> handlers = kHotKeyHandlers);

}  // namespace orvo
