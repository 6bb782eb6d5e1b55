#include "tests/support/fake_config_routing.h"

#include <algorithm>
#include <cwctype>

#include "platform/uefi/pool.h"
#include "tests/support/config_grammar.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

using Text = std::u16string_view;

// Takes "KEY=value", and the '&' before it, off the front of the text.
std::optional<Text> TakeField(Text& text, Text key) {
  const Text field = text.substr(text.starts_with(u'&') ? 1 : 0);
  if (!field.starts_with(key)) return std::nullopt;
  const size_t end = std::min(field.find(u'&'), field.size());
  text = field.substr(end);
  return field.substr(key.size(), end - key.size());
}

// The number's bytes, the lowest first.
std::optional<Bytes> ParseNumber(std::optional<Text> digits) {
  if (!digits || digits->empty()) return std::nullopt;
  Bytes bytes((digits->size() + 1) / 2);
  for (size_t i = 0; i < digits->size(); ++i) {
    const size_t digit = Text(u"0123456789abcdef").find(std::towlower(digits->rbegin()[i]));
    if (digit == Text::npos) return std::nullopt;
    bytes[i / 2] |= digit << i % 2 * 4;
  }
  return bytes;
}

// Takes the header off the front of the text, if it has one, and returns its path.
std::optional<Text> TakeHeader(Text& text) {
  if (!TakeField(text, u"GUID=") || !TakeField(text, u"NAME=")) return std::nullopt;
  return TakeField(text, u"PATH=");
}

struct Range {
  size_t offset;
  size_t width;
};

std::optional<Range> TakeRange(Text& text) {
  std::optional<Bytes> offset = ParseNumber(TakeField(text, u"OFFSET="));
  std::optional<Bytes> width = ParseNumber(TakeField(text, u"WIDTH="));
  if (!offset || !width) return std::nullopt;
  offset->resize(sizeof(uint32_t));
  width->resize(sizeof(uint32_t));
  return Range{ByteReader(*offset).U32(), ByteReader(*width).U32()};
}

EFI_HII_CONFIG_ACCESS_PROTOCOL* DriverAt(Text hex_path) {
  std::u16string wanted(hex_path);
  for (char16_t& c : wanted) c = std::towlower(c);
  const FakeProtocols& protocols = Firmware().protocols;
  for (EFI_HANDLE handle : protocols.Handles(&EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid)) {
    const auto path = DevicePathView::Check(static_cast<EFI_DEVICE_PATH_PROTOCOL*>(
        protocols.Find(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)));
    if (path && ToHex(path->bytes()) == wanted) {
      return static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL*>(
          protocols.Find(handle, EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid));
    }
  }
  return nullptr;
}

// Calls `send(driver, part, progress)` for the part of the text under each header.
template <typename Send>
EFI_STATUS ForEachDriver(const char16_t* whole, const char16_t** progress, Send send) {
  if (progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = whole;
  if (whole == nullptr) return EFI_INVALID_PARAMETER;
  Text rest = whole;
  do {
    if (rest.starts_with(u'&')) rest.remove_prefix(1);
    *progress = rest.data();
    const std::u16string part(rest.substr(0, rest.find(u"&GUID=")));
    Text body = part;
    const std::optional<Text> path = TakeHeader(body);
    if (!path) return EFI_INVALID_PARAMETER;
    EFI_HII_CONFIG_ACCESS_PROTOCOL* driver = DriverAt(*path);
    if (driver == nullptr) return EFI_NOT_FOUND;
    const char16_t* reached = part.c_str();
    if (const EFI_STATUS status = send(*driver, part.c_str(), &reached); Failed(status)) {
      if (reached >= part.data() && reached <= &part[part.size()])
        *progress += reached - part.data();
      return status;
    }
    rest.remove_prefix(part.size());
  } while (!rest.empty());
  *progress = rest.data();
  return EFI_SUCCESS;
}

EFI_STATUS AppendAnswer(EFI_HII_CONFIG_ACCESS_PROTOCOL& driver, const char16_t* request,
                        const char16_t** progress, std::u16string& answers) {
  char16_t* answer = nullptr;
  const EFI_STATUS status = driver.ExtractConfig(&driver, request, progress, &answer);
  if (Failed(status) || answer == nullptr) return status;
  if (!answers.empty()) answers += u'&';
  answers += PoolPtr<char16_t>(answer).get();
  return status;
}

// Refuses what a strict firmware would, with the progress at the fault.
bool Malformed(const char16_t* text, ConfigGrammar grammar, const char16_t** progress) {
  if (text == nullptr) return false;
  const std::optional<size_t> fault = ConfigGrammarFault(text, grammar);
  if (fault && progress != nullptr) *progress = text + *fault;
  return fault.has_value();
}

}  // namespace

std::u16string ConfigHeader(const EFI_GUID& guid, std::u16string_view name, DevicePathView path) {
  std::u16string header = u"GUID=" + ToHex(BytesOf(guid)) + u"&NAME=";
  for (const char16_t c : name) header += ToHex(BytesOf(__builtin_bswap16(c)));
  return header + u"&PATH=" + ToHex(path.bytes());
}

FakeConfigRouting::FakeConfigRouting() {
  using Self = FakeConfigRouting;
  protocol_.ExtractConfig = Serve<&Self::ExtractConfig, Service::kExtractConfig>::Call;
  protocol_.ExportConfig = Serve<&Self::ExportConfig>::Call;
  protocol_.RouteConfig = Serve<&Self::RouteConfig, Service::kRouteConfig>::Call;
  protocol_.BlockToConfig = Serve<&Self::BlockToConfig, Service::kBlockToConfig>::Call;
  protocol_.ConfigToBlock = Serve<&Self::ConfigToBlock, Service::kConfigToBlock>::Call;
  Firmware().protocols.Provide(&protocol_);
}

EFI_STATUS FakeConfigRouting::BlockToConfig(const char16_t* request, const uint8_t* block,
                                            size_t size, char16_t** configuration,
                                            const char16_t** progress) {
  *progress = request;
  if (request == nullptr || block == nullptr) return EFI_INVALID_PARAMETER;
  if (Malformed(request, ConfigGrammar::kRequest, progress)) return EFI_INVALID_PARAMETER;
  Text rest = request;
  TakeHeader(rest);
  std::u16string answer(request, rest.data());
  while (!rest.empty()) {
    *progress = rest.data();
    const std::optional<Range> range = TakeRange(rest);
    if (!range) return EFI_INVALID_PARAMETER;
    if (range->offset + range->width > size) return EFI_DEVICE_ERROR;
    const ByteView value(block + range->offset, range->width);
    answer.append(*progress, rest.data());
    answer += u"&VALUE=" + ToHex(Bytes(value.rbegin(), value.rend()));
  }
  *progress = rest.data();
  *configuration = Firmware().pool.Give(answer);
  return EFI_SUCCESS;
}

EFI_STATUS FakeConfigRouting::ConfigToBlock(const char16_t* configuration, uint8_t* block,
                                            size_t* size, const char16_t** progress) {
  *progress = configuration;
  if (configuration == nullptr || size == nullptr) return EFI_INVALID_PARAMETER;
  if (Malformed(configuration, ConfigGrammar::kResponse, progress)) return EFI_INVALID_PARAMETER;
  Text rest = configuration;
  TakeHeader(rest);
  size_t needed = 0;
  while (rest.starts_with(u"&OFFSET=") || rest.starts_with(u"OFFSET=")) {
    *progress = rest.data();
    const std::optional<Range> range = TakeRange(rest);
    std::optional<Bytes> value = ParseNumber(TakeField(rest, u"VALUE="));
    if (!range || !value) return EFI_INVALID_PARAMETER;
    needed = std::max(needed, range->offset + range->width);
    if (block == nullptr || needed > *size) continue;
    value->resize(range->width);
    CopyBytes({block + range->offset, range->width}, *value);
  }
  *progress = rest.data();
  if (needed > *size) {
    *size = needed;
    return block != nullptr ? EFI_BUFFER_TOO_SMALL : EFI_INVALID_PARAMETER;
  }
  // On success the standard asks for the index of the last byte written, not for a size.
  if (needed != 0) *size = needed - 1;
  return block != nullptr ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS FakeConfigRouting::ExtractConfig(const char16_t* request, const char16_t** progress,
                                            char16_t** results) {
  if (Malformed(request, ConfigGrammar::kRequest, progress)) return EFI_INVALID_PARAMETER;
  std::u16string answers;
  const EFI_STATUS status =
      ForEachDriver(request, progress, [&answers](auto& driver, auto part, auto reached) {
        return AppendAnswer(driver, part, reached, answers);
      });
  if (!Failed(status)) *results = Firmware().pool.Give(answers);
  return status;
}

EFI_STATUS FakeConfigRouting::ExportConfig(char16_t** results) {
  constexpr EFI_GUID kAccess = EFI_HII_CONFIG_ACCESS_PROTOCOL::kGuid;
  const FakeProtocols& protocols = Firmware().protocols;
  std::u16string answers;
  for (EFI_HANDLE handle : protocols.Handles(&kAccess)) {
    auto* driver = static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL*>(protocols.Find(handle, kAccess));
    const char16_t* progress = nullptr;
    AppendAnswer(*driver, nullptr, &progress, answers);
  }
  *results = Firmware().pool.Give(answers);
  return EFI_SUCCESS;
}

EFI_STATUS FakeConfigRouting::RouteConfig(const char16_t* configuration,
                                          const char16_t** progress) {
  if (Malformed(configuration, ConfigGrammar::kResponse, progress)) return EFI_INVALID_PARAMETER;
  return ForEachDriver(configuration, progress, [](auto& driver, auto part, auto reached) {
    return driver.RouteConfig(&driver, part, reached);
  });
}

}  // namespace orvo::test
