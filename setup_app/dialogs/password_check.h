// Judges what was typed into the password dialog, and stores the new password.
#pragma once

#include <string_view>

#include "forms/questions/passwords.h"

namespace orvo {

struct TypedPasswords {
  std::u16string_view current;
  std::u16string_view wanted;
  std::u16string_view confirmation;
};

enum class PasswordVerdict {
  kStored,
  kClear,  // The right password and no new one. Nothing has changed yet.
  kInvalid,
  kWrongCurrent,
  kRefused,  // By the drive or the question's driver, or for want of memory.
};

PasswordVerdict CheckPasswordDialog(const ControlRecord& question, const TypedPasswords& typed);

// An empty password removes it. A drive has it at once; any other waits in the cache for the save.
EFI_STATUS StorePassword(const ControlRecord& question, std::u16string_view password);

}  // namespace orvo
