// The print directives, for the user's texts (UTF-16) and the log (ASCII) alike.
//
//   %s %S %a  a text of either width      %d %i  decimal            %g %G  a GUID
//   %c        a character                 %x %X  hexadecimal        %r     the name of a status
//   %%        a percent sign              %p     a 64-bit address
//
// A number may have a '0' to pad with zeros, a width in digits or '*', and an 'l' for all 64 bits
// in place of the low 32. Any other directive stands for its own letter.
//
// Formats come from translations, so arguments carry their types: a directive whose argument is
// missing or of another kind writes nothing.
#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/uefi/types.h"

namespace orvo {

// One argument. It borrows a text, which must outlive it.
class FormatArgument {
 public:
  template <typename Number>
  requires std::integral<Number> || std::is_enum_v<Number> FormatArgument(Number number)
      : value_(static_cast<uint64_t>(number)) {}
  FormatArgument(const void* address) : value_(reinterpret_cast<uint64_t>(address)) {}
  FormatArgument(const EFI_GUID& guid) : value_(guid) {}
  FormatArgument(std::string_view text) : value_(text) {}
  FormatArgument(std::u16string_view text) : value_(text) {}
  FormatArgument(const char* text) : value_(std::string_view(text ? text : "")) {}
  FormatArgument(const char16_t* text) : value_(std::u16string_view(text ? text : u"")) {}

  template <typename Kind>
  const Kind* As() const {
    return std::get_if<Kind>(&value_);
  }

 private:
  std::variant<uint64_t, EFI_GUID, std::string_view, std::u16string_view> value_;
};

using FormatArguments = std::span<const FormatArgument>;

// Writes as much as fits, without a terminator, and returns the count of characters written.
size_t FormatInto(std::span<char16_t> out, std::u16string_view format, FormatArguments arguments);

// The same in ASCII, where a '?' stands for any other character of a UTF-16 argument.
size_t FormatInto(std::span<char> out, std::string_view format, FormatArguments arguments);

}  // namespace orvo
