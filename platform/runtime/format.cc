#include "platform/runtime/format.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/uefi/status_name.h"

namespace orvo {
namespace {

// No screen is wider, and a text without a bound must not grow at a format's whim.
constexpr int64_t kWidestField = 1024;

enum class Letters { kLower, kUpper };

struct Padding {
  char fill = ' ';
  int64_t width = 0;
};

// Room for the longest: a sign and nineteen decimal digits.
using Digits = std::array<char, 20>;

std::string_view ValueToDigits(std::integral auto value, int base, Digits& digits) {
  return {digits.begin(), std::to_chars(digits.begin(), digits.end(), value, base).ptr};
}

template <typename Char>
class Formatter {
 public:
  Formatter(std::span<Char> out, std::basic_string_view<Char> format, FormatArguments arguments)
      : out_(out), format_(format), arguments_(arguments) {}

  size_t Run() {
    while (!format_.empty() && !Full()) {
      if (Skip('%')) {
        PutDirective();
      } else {
        Put(Next());
      }
    }
    return count_;
  }

 private:
  Char Next() {
    const Char c = format_.front();
    format_.remove_prefix(1);
    return c;
  }

  bool Skip(Char c) {
    if (!format_.starts_with(c)) return false;
    Next();
    return true;
  }

  const FormatArgument* NextArgument() {
    return used_ < arguments_.size() ? &arguments_[used_++] : nullptr;
  }

  template <typename Kind>
  const Kind* NextArgumentAs() {
    const FormatArgument* argument = NextArgument();
    return argument != nullptr ? argument->As<Kind>() : nullptr;
  }

  int64_t ParseFormatWidth() {
    if (Skip('*')) {
      const auto* width = NextArgumentAs<uint64_t>();
      return width != nullptr ? std::min<int64_t>(static_cast<int32_t>(*width), kWidestField) : 0;
    }
    while (Skip(' ') || Skip('\t')) continue;
    const bool negative = Skip('-');
    if (!negative) Skip('+');
    int64_t width = 0;
    while (!format_.empty() && format_.front() >= '0' && format_.front() <= '9') {
      width = std::min(width * 10 + (Next() - '0'), kWidestField);
    }
    return negative ? -width : width;
  }

  void PutDirective() {
    Padding padding;
    if (Skip('0')) padding.fill = '0';
    padding.width = ParseFormatWidth();
    const bool is_long = Skip('l');
    if (format_.empty()) return;
    switch (const Char letter = Next()) {
      case 's':
      case 'S':
      case 'a':
        return PutTextArgument();
      case 'g':
      case 'G':
        if (const auto* guid = NextArgumentAs<EFI_GUID>()) {
          PutGuid(*guid, letter == 'G' ? Letters::kUpper : Letters::kLower);
        }
        return;
      case 'c':
      case 'r':
      case 'd':
      case 'i':
      case 'x':
      case 'X':
      case 'p':
        if (const auto* number = NextArgumentAs<uint64_t>()) {
          PutNumberAs(letter, *number, is_long, padding);
        }
        return;
      default:
        return Put(letter);
    }
  }

  void PutTextArgument() {
    const FormatArgument* argument = NextArgument();
    if (argument == nullptr) return;
    if (const auto* text = argument->As<std::string_view>()) PutText(*text);
    if (const auto* text = argument->As<std::u16string_view>()) PutText(*text);
  }

  void PutNumberAs(Char letter, uint64_t number, bool is_long, Padding padding) {
    switch (letter) {
      case 'c':
        return Put(static_cast<char16_t>(number));
      case 'r':
        return PutStatus(number);
      case 'p':
        return PutDigits(number, 16, padding, Letters::kUpper);
      case 'x':
      case 'X':
        return PutDigits(is_long ? number : static_cast<uint32_t>(number), 16, padding,
                         letter == 'X' ? Letters::kUpper : Letters::kLower);
      default:
        return PutDigits(is_long ? static_cast<int64_t>(number) : static_cast<int32_t>(number), 10,
                         padding, Letters::kLower);
    }
  }

  void PutDigits(std::integral auto number, int base, Padding padding, Letters letters) {
    Digits room;
    const std::string_view digits = ValueToDigits(number, base, room);
    for (int64_t used = std::ssize(digits); used < padding.width; ++used) Put(padding.fill);
    for (const char c : digits) {
      Put(letters == Letters::kUpper && c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c);
    }
  }

  void PutGuid(const EFI_GUID& guid, Letters letters) {
    const auto put = [&](uint64_t field, int digits) {
      PutDigits(field, 16, {'0', digits}, letters);
    };
    put(guid.Data1, 8);
    Put('-');
    put(guid.Data2, 4);
    Put('-');
    put(guid.Data3, 4);
    for (size_t i = 0; i < guid.Data4.size(); ++i) {
      if (i == 0 || i == 2) Put('-');
      put(guid.Data4[i], 2);
    }
  }

  void PutStatus(EFI_STATUS status) {
    if (const char* name = StatusName(status)) return PutText(std::string_view(name));
    PutText(std::string_view("Status Code("));
    PutNumberAs('X', status, /*is_long=*/false, {});
    Put(')');
  }

  void PutText(auto text) {
    for (const auto c : text) Put(c);
  }

  bool Full() const { return count_ == out_.size(); }

  // Bytes from 0x80 on are widened with their sign.
  void Put(char c) {
    if (!Full()) out_[count_++] = static_cast<Char>(c);
  }

  void Put(char16_t c) {
    constexpr char16_t kLastAscii = 0x7F;
    if (sizeof(Char) == 1 && c > kLastAscii) c = '?';
    if (!Full()) out_[count_++] = static_cast<Char>(c);
  }

  std::span<Char> out_;
  size_t count_ = 0;
  std::basic_string_view<Char> format_;
  FormatArguments arguments_;
  size_t used_ = 0;
};

}  // namespace

size_t FormatInto(std::span<char16_t> out, std::u16string_view format, FormatArguments arguments) {
  return Formatter(out, format, arguments).Run();
}

size_t FormatInto(std::span<char> out, std::string_view format, FormatArguments arguments) {
  return Formatter(out, format, arguments).Run();
}

}  // namespace orvo
