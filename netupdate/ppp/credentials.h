// The user's account with the provider. It never goes to the log, and each copy wipes itself.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/secret.h"

namespace orvo {

struct PPPOEConfigData {
  static constexpr size_t kMaxLength = 40;

  // Keeps the low eight bits of each character. Nothing when either text is too long.
  static std::optional<PPPOEConfigData> From(std::u16string_view account,
                                             std::u16string_view password) {
    if (account.size() > kMaxLength || password.size() > kMaxLength) return std::nullopt;
    PPPOEConfigData config;
    for (const char16_t c : account) config.Login_Name.Append(static_cast<char>(c));
    for (const char16_t c : password) config.Login_Password.Append(static_cast<char>(c));
    return config;
  }

  Secret<char, kMaxLength> Login_Name;
  Secret<char, kMaxLength> Login_Password;
};

}  // namespace orvo
