#include "core/strings/format.h"

#include <algorithm>
#include <optional>

#include "core/strings/characters.h"
#include "platform/uefi/status_name.h"

namespace orvo {
namespace {

// No screen is wider, and a text without a bound must not grow at a format's whim.
constexpr int64_t kWidestField = 1024;

// Takes the characters: into a buffer until it is full, or into a text that grows.
class Output {
 public:
  explicit Output(std::span<char16_t> buffer) : room_(buffer) {}
  explicit Output(std::u16string& text) : text_(&text) {}

  void Put(char16_t c) {
    if (text_ != nullptr) {
      *text_ += c;
    } else if (count_ < room_.size()) {
      room_[count_++] = c;
    }
  }

  size_t count() const { return count_; }

 private:
  std::span<char16_t> room_;
  size_t count_ = 0;
  std::u16string* text_ = nullptr;
};

struct Directive {
  char16_t pad = u' ';
  int64_t width = 0;
  bool is_long = false;
  char16_t kind = 0;
};

bool Consume(std::u16string_view& format, char16_t c) {
  if (!format.starts_with(c)) return false;
  format.remove_prefix(1);
  return true;
}

int64_t ParseFormatWidth(std::u16string_view& format) {
  while (Consume(format, u' ') || Consume(format, u'\t')) {
  }
  const bool negative = Consume(format, u'-');
  if (!negative) Consume(format, u'+');
  int64_t width = 0;
  for (; !format.empty() && IsDigit(format.front()); format.remove_prefix(1)) {
    width = std::min<int64_t>(width * 10 + (format.front() - u'0'), INT32_MAX);
  }
  return negative ? -width : width;
}

// Twenty decimal digits and a sign, the last digit first.
using Digits = std::array<char16_t, 21>;

size_t ValueToDigits(uint64_t value, Digits& digits, uint64_t base, bool is_long) {
  const bool is_signed = base == 10;
  if (!is_long) value = is_signed ? int64_t{static_cast<int32_t>(value)} : value & UINT32_MAX;
  const bool negative = is_signed && static_cast<int64_t>(value) < 0;
  if (negative) value = -value;
  size_t count = 0;
  do {
    digits[count++] = HexDigit(value % base);
    value /= base;
  } while (value != 0);
  if (negative) digits[count++] = u'-';
  return count;
}

class Formatter {
 public:
  Formatter(Output& out, FormatArguments args) : out_(out), args_(args) {}

  void Run(std::u16string_view format) {
    while (!format.empty()) {
      const char16_t c = format.front();
      format.remove_prefix(1);
      if (c != u'%') {
        out_.Put(c);
      } else if (const std::optional<Directive> directive = ParseDirective(format)) {
        Expand(*directive);
      }
    }
  }

 private:
  // Uses up the next argument, whatever its kind.
  template <typename T>
  const T* Next() {
    if (args_.empty()) return nullptr;
    const FormatArgument& next = args_.front();
    args_ = args_.subspan(1);
    return std::get_if<T>(&next.value);
  }

  std::optional<Directive> ParseDirective(std::u16string_view& format) {
    Directive directive;
    if (Consume(format, u'0')) directive.pad = u'0';
    if (!Consume(format, u'*')) {
      directive.width = ParseFormatWidth(format);
    } else if (const auto* width = Next<uint64_t>()) {
      directive.width = static_cast<int32_t>(*width);
    }
    directive.is_long = Consume(format, u'l');
    if (format.empty()) return std::nullopt;
    directive.kind = format.front();
    format.remove_prefix(1);
    return directive;
  }

  void Expand(const Directive& directive) {
    switch (directive.kind) {
      case u's':
        if (const auto* text = Next<std::u16string_view>()) PutText(*text);
        break;
      case u'S':
      case u'a':
        if (const auto* text = Next<std::string_view>()) PutText(*text);
        break;
      case u'c':
        if (const auto* code = Next<uint64_t>()) out_.Put(static_cast<char16_t>(*code));
        break;
      case u'g':
      case u'G':
        if (const auto* guid = Next<EFI_GUID>()) PutGuid(*guid, directive.kind == u'G');
        break;
      case u'r':
        if (const auto* status = Next<uint64_t>()) PutStatus(*status);
        break;
      case u'd':
      case u'i':
      case u'x':
      case u'X':
      case u'p':
        if (const auto* number = Next<uint64_t>()) PutNumber(*number, directive);
        break;
      default:
        out_.Put(directive.kind);
    }
  }

  template <typename Char>
  void PutText(std::basic_string_view<Char> text) {
    for (const Char c : text) out_.Put(static_cast<char16_t>(c));
  }

  void PutNumber(uint64_t number, const Directive& directive) {
    const char16_t kind = directive.kind;
    Digits digits;
    size_t count = ValueToDigits(number, digits, kind == u'd' || kind == u'i' ? 10 : 16,
                                 directive.is_long || kind == u'p');
    const int64_t width = std::min(directive.width, kWidestField);
    for (auto used = static_cast<int64_t>(count); used < width; ++used) out_.Put(directive.pad);
    while (count-- > 0) out_.Put(kind == u'x' ? digits[count] : ToUpper(digits[count]));
  }

  void PutGuid(const EFI_GUID& guid, bool upper_case) {
    const auto put = [&](uint32_t field, int64_t digits, bool dash) {
      PutNumber(field, {.pad = u'0', .width = digits, .kind = upper_case ? u'X' : u'x'});
      if (dash) out_.Put(u'-');
    };
    put(guid.Data1, 8, true);
    put(guid.Data2, 4, true);
    put(guid.Data3, 4, true);
    for (size_t i = 0; i < guid.Data4.size(); ++i) put(guid.Data4[i], 2, i == 1);
  }

  void PutStatus(EFI_STATUS status) {
    if (const char* name = StatusName(status)) return PutText<char>(name);
    PutText<char>("Status Code(");
    PutNumber(status, {.kind = u'X'});
    out_.Put(u')');
  }

  Output& out_;
  FormatArguments args_;
};

}  // namespace

size_t FormatWideV(std::span<char16_t> buffer, std::u16string_view format, FormatArguments args) {
  if (buffer.empty()) return 0;
  Output out(buffer.first(buffer.size() - 1));
  Formatter(out, args).Run(format);
  buffer[out.count()] = 0;
  return out.count();
}

std::u16string FormatWideV(std::u16string_view format, FormatArguments args) {
  std::u16string text;
  Output out(text);
  Formatter(out, args).Run(format);
  return text;
}

}  // namespace orvo
