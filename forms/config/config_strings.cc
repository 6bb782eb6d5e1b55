#include "forms/config/config_strings.h"

#include "core/strings/config_hex.h"
#include "core/strings/format.h"
#include "core/strings/text_tools.h"

namespace orvo {
namespace {

constexpr char16_t kSeparator = u'&';

std::optional<std::u16string_view> ValueOf(std::u16string_view field, std::u16string_view name) {
  if (!field.starts_with(name) || !field.substr(name.size()).starts_with(u'=')) return std::nullopt;
  return field.substr(name.size() + 1);
}

std::optional<std::u16string_view> DigitsOf(std::u16string_view field, std::u16string_view name) {
  const std::optional<std::u16string_view> value = ValueOf(field, name);
  if (!value || value->empty() || LeadingHexDigits(*value) != *value) return std::nullopt;
  return value;
}

// No variable is near so large that a sum of two of these could wrap.
std::optional<size_t> SizeOf(std::u16string_view field, std::u16string_view name) {
  constexpr size_t kMostDigits = 8;
  std::optional<std::u16string_view> digits = DigitsOf(field, name);
  if (!digits) return std::nullopt;
  digits->remove_prefix(std::min(digits->find_first_not_of(u'0'), digits->size()));
  if (digits->size() > kMostDigits) return std::nullopt;
  return StringToNumber(*digits, NumberSyntax::kHexadecimal);
}

}  // namespace

std::u16string BuildConfigHeader(const VariableRecord& variable, DevicePathView driver) {
  return u"GUID=" + BufferToConfigHex(BytesOf(variable.vendor)) + u"&NAME=" +
         UnicodeToConfigHex(variable.name.data()) + u"&PATH=" + BufferToConfigHex(driver.bytes());
}

void AppendConfigBlock(std::u16string& text, size_t offset, size_t width) {
  text += FormatWideUnbounded(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

void AppendConfigBlock(std::u16string& text, size_t offset, ByteView value) {
  AppendConfigBlock(text, offset, value.size());
  text += u"&VALUE=";
  text += BufferToHexString(value);
}

EFI_STATUS CheckConfigResponse(std::u16string_view results, bool name_value) {
  static constexpr std::u16string_view kFields[] = {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=",
                                                    u"&VALUE="};
  constexpr size_t kHeaderFields = 2;
  if (!results.starts_with(u"GUID=")) return EFI_NOT_FOUND;
  for (const auto field :
       std::span(kFields).first(name_value ? kHeaderFields : std::size(kFields))) {
    const std::optional<std::u16string_view> rest = FindSubString(results, field);
    if (!rest) return EFI_NOT_FOUND;
    results = *rest;
  }
  return EFI_SUCCESS;
}

std::optional<std::vector<ConfigBlock>> ParseConfigBlocks(std::u16string_view text) {
  const std::vector<std::u16string_view> fields = SplitList(text, kSeparator);
  std::vector<ConfigBlock> blocks;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0 && ValueOf(fields[i], u"GUID")) break;
    if (!ValueOf(fields[i], u"OFFSET")) continue;
    if (i + 2 >= fields.size()) return std::nullopt;
    const std::optional<size_t> offset = SizeOf(fields[i], u"OFFSET");
    const std::optional<size_t> width = SizeOf(fields[i + 1], u"WIDTH");
    const std::optional<std::u16string_view> value = DigitsOf(fields[i + 2], u"VALUE");
    if (!offset || !width || !value) return std::nullopt;
    blocks.push_back({*offset, *width, *value});
  }
  return blocks;
}

std::optional<std::u16string_view> FindConfigField(std::u16string_view text,
                                                   std::u16string_view name) {
  for (const std::u16string_view field : SplitList(text, kSeparator)) {
    if (const auto value = ValueOf(field, name)) return value;
  }
  return std::nullopt;
}

void ConfigHexToBuffer(std::u16string_view digits, MutableBytes buffer) {
  ZeroBytes(buffer);
  CopyBytes(buffer, HexStringToBuffer(digits));
}

void ConfigHexToValue(std::u16string_view digits, MutableBytes value) {
  if (value.size() <= sizeof(uint64_t)) return ConfigHexToBuffer(digits, value);
  ZeroBytes(value);
  CopyBytes(value, ElementBytes(HexToUnicodeString(digits)));
}

std::u16string StripConfigValues(std::u16string_view text) {
  constexpr std::u16string_view kValue = u"&VALUE=";
  std::u16string request;
  for (size_t value = 0; (value = text.find(kValue)) != text.npos;) {
    request += text.substr(0, value);
    text.remove_prefix(std::min(text.find(kSeparator, value + 1), text.size()));
  }
  return request += text;
}

}  // namespace orvo
