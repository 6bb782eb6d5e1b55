// Reading and writing the strings of HII packages: our own and other drivers'.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/strings/format.h"
#include "platform/uefi/hii.h"
#include "resources/text.h"

namespace orvo {

// Where a string id is stored or passed to another driver, this stands for none.
inline constexpr EFI_STRING_ID kNoString = 0xFFFF;

// As the id given to SetHiiString, asks for a new string.
inline constexpr EFI_STRING_ID kNewString = 0;

constexpr EFI_STRING_ID StringId(Text text) { return static_cast<EFI_STRING_ID>(text); }

// The handle of our own package. The functions here also take a handle of all ones to mean it.
EFI_HII_HANDLE OwnPackage();

// In the given or else the current language; a string that the package lacks in that language
// comes in English, or in any that has it.
std::optional<std::u16string> StringById(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                         std::string_view language = {});

// The same into a text whose room is reused, for loops over many strings.
EFI_STATUS StringByIdIntoBuffer(EFI_HII_HANDLE package, EFI_STRING_ID id, std::u16string& text,
                                std::string_view language = {});

// For callers to whom a missing string is an empty one.
std::u16string TextOf(EFI_HII_HANDLE package, EFI_STRING_ID id);
std::u16string TextOf(Text text);

// Sets a string in the package's language that best matches. The result is the string's id.
std::optional<EFI_STRING_ID> SetHiiString(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                          std::string_view language, const std::u16string& text);

// A new string with the same text in every language of the language list.
std::optional<EFI_STRING_ID> AddStringAllLanguages(EFI_HII_HANDLE package,
                                                   const std::u16string& text);

// The same in every language of the package, whether or not the platform offers it.
std::optional<EFI_STRING_ID> AddStringInPackageLanguages(EFI_HII_HANDLE package,
                                                         const std::u16string& text);

// For a string that exists, in every language of the package that takes it; kNewString adds one as
// AddStringAllLanguages does. Texts that change should keep their id and come here, because a
// package never shrinks. Nothing when no language took it.
std::optional<EFI_STRING_ID> SetStringAllLanguages(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                                   const std::u16string& text);

// Room for the text of SetHiiStringFormat, with its terminator.
inline constexpr size_t kFormattedStringRoom = 2048;

// Writes a computed text into a string that exists, in each language of the package, so that it
// reads the same whatever the language. A language that refuses it keeps its text; the first
// refusal's status is returned.
EFI_STATUS SetHiiStringFormatV(EFI_HII_HANDLE package, EFI_STRING_ID id, std::u16string_view format,
                               FormatArguments args);

// Changes the string in place in each language of the package that has it, as the two above write.
// The first failure to read or write is returned.
EFI_STATUS EditStringInEveryLanguage(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                     const std::function<void(std::u16string&)>& edit);

template <typename... Args>
EFI_STATUS SetHiiStringFormat(EFI_HII_HANDLE package, EFI_STRING_ID id, std::u16string_view format,
                              const Args&... args) {
  const std::array<FormatArgument, sizeof...(Args)> list = {FormatArgument(args)...};
  return SetHiiStringFormatV(package, id, format, list);
}

}  // namespace orvo
