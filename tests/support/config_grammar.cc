#include "tests/support/config_grammar.h"

#include <array>
#include <vector>

namespace orvo::test {
namespace {

using Text = std::u16string_view;

constexpr size_t kGuidDigits = 32;
constexpr size_t kDigitsPerCharacter = 4;
constexpr size_t kAltConfigDigits = 4;
constexpr size_t kDigitsPerByte = 2;
constexpr uint8_t kEndType = 0x7F;
constexpr uint8_t kEndEntireSubtype = 0xFF;
constexpr size_t kNodeHeader = 4;

constexpr std::array<Text, 7> kReservedLabels = {u"GUID",  u"NAME",  u"PATH",  u"OFFSET",
                                                 u"WIDTH", u"VALUE", u"ALTCFG"};

struct Field {
  Text text;
  size_t at;  // Where it starts in the whole string.
};

std::vector<Field> SplitFields(Text text) {
  std::vector<Field> fields;
  for (size_t at = 0;;) {
    const size_t end = std::min(text.find(u'&', at), text.size());
    fields.push_back({text.substr(at, end - at), at});
    if (end == text.size()) return fields;
    at = end + 1;
  }
}

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool IsNumber(Text digits) {
  if (digits.empty()) return false;
  for (const char16_t c : digits) {
    if (DigitValue(c) < 0) return false;
  }
  return true;
}

// No variable comes near a width that would not fit.
std::optional<uint64_t> NumberOf(Text digits) {
  if (!IsNumber(digits) || digits.size() > 2 * sizeof(uint64_t)) return std::nullopt;
  uint64_t number = 0;
  for (const char16_t c : digits) number = number << 4 | DigitValue(c);
  return number;
}

// A whole device path: nodes that fit, the last of them the end of the whole path.
bool IsDevicePath(Text digits) {
  if (!IsNumber(digits) || digits.size() % kDigitsPerByte != 0) return false;
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i < digits.size(); i += kDigitsPerByte)
    bytes.push_back(DigitValue(digits[i]) << 4 | DigitValue(digits[i + 1]));
  for (size_t at = 0; at + kNodeHeader <= bytes.size();) {
    const size_t length = bytes[at + 2] | bytes[at + 3] << 8;
    if (length < kNodeHeader || at + length > bytes.size()) return false;
    if (bytes[at] == kEndType && bytes[at + 1] == kEndEntireSubtype)
      return at + length == bytes.size();
    at += length;
  }
  return false;
}

bool IsLabel(Text label) {
  if (label.empty() || label.find(u'=') != Text::npos) return false;
  for (const Text reserved : kReservedLabels) {
    if (label == reserved) return false;
  }
  return true;
}

std::optional<Text> ValueOf(const Field& field, Text name) {
  if (!field.text.starts_with(name) || !field.text.substr(name.size()).starts_with(u'='))
    return std::nullopt;
  return field.text.substr(name.size() + 1);
}

// Reads the fields of one string of the grammar; each stage answers whether it could.
class GrammarReader {
 public:
  GrammarReader(Text text, ConfigGrammar grammar)
      : fields_(SplitFields(text)), response_(grammar == ConfigGrammar::kResponse) {}

  std::optional<size_t> Read() {
    do {
      if (!Header()) return Fault();
      while (!AtEnd() && !ValueOf(Here(), u"GUID")) {
        if (!Element()) return Fault();
      }
    } while (!AtEnd());
    return std::nullopt;
  }

 private:
  bool AtEnd() const { return next_ == fields_.size(); }
  const Field& Here() const { return fields_[next_]; }
  size_t Fault() const {
    return AtEnd() ? fields_.back().at + fields_.back().text.size() : Here().at;
  }

  // Takes the field "name=value" when the value passes the check.
  template <typename Check>
  bool Take(Text name, Check check) {
    if (AtEnd()) return false;
    const std::optional<Text> value = ValueOf(Here(), name);
    if (!value || !check(*value)) return false;
    ++next_;
    return true;
  }

  bool Header() {
    const bool guid = Take(u"GUID", [](Text v) { return IsNumber(v) && v.size() == kGuidDigits; });
    if (!guid || !Take(u"NAME", [](Text v) {
          return (v.empty() || IsNumber(v)) && v.size() % kDigitsPerCharacter == 0;
        }))
      return false;
    if (!Take(u"PATH", IsDevicePath)) return false;
    if (response_ && !AtEnd() && ValueOf(Here(), u"ALTCFG"))
      return Take(u"ALTCFG", [](Text v) { return IsNumber(v) && v.size() == kAltConfigDigits; });
    return true;
  }

  bool Element() {
    if (ValueOf(Here(), u"OFFSET")) return Block();
    const Text field = Here().text;
    if (!response_) {
      if (!IsLabel(field)) return false;
      ++next_;
      return true;
    }
    const size_t equals = field.find(u'=');
    if (equals == Text::npos || !IsLabel(field.substr(0, equals)) ||
        !IsNumber(field.substr(equals + 1)))
      return false;
    ++next_;
    return true;
  }

  bool Block() {
    const auto size = [](Text v) { return NumberOf(v).has_value(); };
    if (!Take(u"OFFSET", size) || !Take(u"WIDTH", size)) return false;
    return !response_ || Take(u"VALUE", IsNumber);
  }

  std::vector<Field> fields_;
  bool response_;
  size_t next_ = 0;
};

}  // namespace

std::optional<size_t> ConfigGrammarFault(Text text, ConfigGrammar grammar) {
  return GrammarReader(text, grammar).Read();
}

}  // namespace orvo::test
