#include "platform/uefi/load_option.h"

#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

constexpr std::u16string_view kHexDigits = u"0123456789ABCDEF";
constexpr size_t kNumberLength = 4;

char16_t Upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

}  // namespace

std::optional<LoadOption> ParseLoadOption(ByteView bytes) {
  ByteReader in(bytes);
  LoadOption option;
  option.attributes = in.U32();
  const uint16_t paths_size = in.U16();
  option.description = in.Utf16Z();
  const ByteView paths = in.Take(paths_size);
  const std::optional<DevicePathView> path = DevicePathView::Check(paths);
  if (!in.ok() || !path) return std::nullopt;

  option.path = DevicePath(*path);
  if (const auto second = DevicePathView::Check(paths.subspan(path->bytes().size()))) {
    option.second_path.emplace(*second);
  }
  option.optional_data = ArrayFrom<uint8_t>(in.Rest());
  return option;
}

std::vector<uint8_t> LoadOptionBytes(const LoadOption& option) {
  ByteWriter paths;
  paths.Append(option.path.view().bytes());
  if (option.second_path) paths.Append(option.second_path->view().bytes());

  ByteWriter out;
  out.U32(option.attributes).U16(static_cast<uint16_t>(paths.size())).Utf16Z(option.description);
  return out.Append(paths.bytes()).Append(option.optional_data).Take();
}

std::u16string NumberedVariableName(std::u16string_view prefix, uint16_t number) {
  std::u16string name(prefix);
  for (size_t digit = kNumberLength; digit-- > 0;) name += kHexDigits[number >> (4 * digit) & 0xF];
  return name;
}

std::optional<uint16_t> NumberInVariableName(std::u16string_view prefix, std::u16string_view name) {
  const auto same_letter = [](char16_t a, char16_t b) { return Upper(a) == Upper(b); };
  if (name.size() != prefix.size() + kNumberLength ||
      !std::equal(prefix.begin(), prefix.end(), name.begin(), same_letter)) {
    return std::nullopt;
  }
  size_t number = 0;
  for (const char16_t c : name.substr(prefix.size())) {
    const size_t digit = kHexDigits.find(Upper(c));
    if (digit == std::u16string_view::npos) return std::nullopt;
    number = number << 4 | digit;
  }
  return static_cast<uint16_t>(number);
}

}  // namespace orvo
