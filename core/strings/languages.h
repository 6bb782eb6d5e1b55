// The languages that the platform offers, and the one in which texts are shown.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/uefi/hii.h"

namespace orvo {

inline constexpr std::string_view kEnglish = "en-US";

struct Language {
  std::string code;             // RFC 4646.
  std::u16string display_name;  // In the language itself.
};

// From PlatformLangCodes; without it PlatformLang alone; without that, English.
void LoadLanguageList();

// Empty until it is loaded.
const std::vector<Language>& Languages();

// The id under which the display name of that language of the list is in the own package, in every
// language; kNoString when it cannot be added. Added when first asked for, since few ever ask and
// each costs a write in every language of the package.
EFI_STRING_ID DisplayNameId(size_t language);

// PlatformLang as it was when first asked for, until another is set.
const std::string& CurrentLanguage();
void SetCurrentLanguage(std::string_view code);

// The index of the offered code that serves the wanted one. Subtags are dropped from its end until
// one does, so "en-GB" is served by "en-US".
std::optional<size_t> BestLanguage(std::span<const std::string> offered, std::string_view wanted);

}  // namespace orvo
