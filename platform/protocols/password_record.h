// The setup driver's own variable: the two passwords and how the logo is shown.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

// Any value but kOff shows the logo. kScaled also sets the monitor's preferred resolution and hands
// the logo on to the operating system.
enum class LogoMode : uint8_t { kOff, kOwnSize, kScaled };

inline constexpr size_t kPasswordLength = 20;

// Encoded, and all zero when none is set.
using StoredPassword = std::array<char16_t, kPasswordLength>;

struct [[gnu::packed]] PasswordRecord {
  StoredPassword user;
  StoredPassword administrator;
  LogoMode logo;
};
static_assert(sizeof(PasswordRecord) == 81);

inline constexpr VariableName kSetupEngineVariable{u"VOXKUBSetup",
                                                   Guid("C811FA38-42C8-4579-A9BB-60E94EDDFB34")};

}  // namespace orvo
