#include "forms/config/variable_config_access.h"

#include "core/strings/config_hex.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/text_tools.h"
#include "forms/config/config_strings.h"
#include "platform/uefi/variable.h"

namespace orvo {
namespace {

using Self = EFI_HII_CONFIG_ACCESS_PROTOCOL;

constexpr size_t kLongestName = 79;

// In memory order, unlike a value.
std::vector<uint8_t> ConfigHexToBytes(std::u16string_view text) {
  const std::u16string_view digits = LeadingHexDigits(text);
  const std::vector<uint8_t> number = HexStringToBuffer(digits.substr(0, digits.size() & ~1));
  return {number.rbegin(), number.rend()};
}

std::u16string ConfigHexToName(std::u16string_view text) {
  return HexToUnicodeString(text).substr(0, kLongestName);
}

// Null when the digits name no device.
EFI_HANDLE ConfigPathToHandle(std::u16string_view text) {
  const std::vector<uint8_t> bytes = ConfigHexToBytes(text);
  const std::optional<DevicePathView> path = DevicePathView::Check(bytes);
  if (!path) return nullptr;
  const EFI_DEVICE_PATH_PROTOCOL* rest = path->get();
  EFI_HANDLE device = nullptr;
  return Failed(Boot().LocateDevicePath(&EFI_DEVICE_PATH_PROTOCOL::kGuid, &rest, &device)) ? nullptr
                                                                                           : device;
}

struct Header {
  VariableName Variable() const { return {name.c_str(), vendor}; }

  EFI_GUID vendor;
  std::u16string name;
  std::u16string_view path;
};

// Moves the text past the header, or to where it goes wrong.
std::optional<Header> TakeHeader(std::u16string_view& text) {
  std::array<std::u16string_view, 3> fields = {u"GUID=", u"&NAME=", u"&PATH="};
  for (std::u16string_view& field : fields) {
    if (!text.starts_with(field)) return std::nullopt;
    text.remove_prefix(field.size());
    field = LeadingHexDigits(text);
    text.remove_prefix(field.size());
  }
  const std::vector<uint8_t> vendor = ConfigHexToBytes(fields[0]);
  if (vendor.size() != sizeof(EFI_GUID)) return std::nullopt;
  return Header{ByteReader(vendor).Read<EFI_GUID>(), ConfigHexToName(fields[1]), fields[2]};
}

EFI_STATUS EFIAPI ExtractConfig(Self*, const char16_t* request, const char16_t** progress,
                                char16_t** results) {
  if (progress == nullptr || results == nullptr) return EFI_INVALID_PARAMETER;
  *progress = request;
  if (request == nullptr) return EFI_INVALID_PARAMETER;
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  std::u16string_view rest = request;
  const std::optional<Header> header = TakeHeader(rest);
  if (!header || !(rest.empty() || rest.starts_with(u"&OFFSET="))) {
    *progress = rest.data();
    return EFI_INVALID_PARAMETER;
  }
  const Buffer value = ReadVariableAlloc(header->Variable());
  if (!value) return EFI_NOT_FOUND;

  EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = Hii().routing;
  if (!rest.empty()) {
    return routing->BlockToConfig(routing, request, value.data(), value.size(), results, progress);
  }
  std::u16string whole = request;
  AppendConfigBlock(whole, 0, value.size());
  const EFI_STATUS status =
      routing->BlockToConfig(routing, whole.c_str(), value.data(), value.size(), results, progress);
  *progress = rest.data();
  return status;
}

// The variable grows to hold what is written.
EFI_STATUS WriteBlocks(const Header& header, std::span<const ConfigBlock> blocks) {
  uint32_t attributes = kStoredBootOnly;
  Buffer value = ReadVariableAlloc(header.Variable(), &attributes);
  for (const ConfigBlock& block : blocks) {
    const size_t end = block.offset + block.width;
    if (end > UINT16_MAX) return EFI_INVALID_PARAMETER;
    if (end > value.size() && !ReallocCopy(value, end)) return EFI_OUT_OF_RESOURCES;
    ConfigHexToBuffer(block.value, Clip(value.bytes(), block.offset, block.width));
  }
  return WriteVariable(header.Variable(), attributes, value.view());
}

EFI_STATUS EFIAPI RouteConfig(Self*, const char16_t* configuration, const char16_t** progress) {
  if (configuration == nullptr || progress == nullptr) return EFI_INVALID_PARAMETER;
  std::u16string_view rest = configuration;
  const std::optional<Header> header = TakeHeader(rest);
  const std::optional<std::vector<ConfigBlock>> blocks = ParseConfigBlocks(rest);
  *progress = rest.data();
  if (!header || !blocks) return EFI_INVALID_PARAMETER;
  if (ConfigPathToHandle(header->path) == nullptr) return EFI_NOT_FOUND;
  const EFI_STATUS status = WriteBlocks(*header, *blocks);
  if (!Failed(status)) *progress = rest.data() + rest.size();
  return status;
}

EFI_STATUS EFIAPI Callback(Self*, EFI_BROWSER_ACTION, EFI_QUESTION_ID, uint8_t, void*,
                           EFI_BROWSER_ACTION_REQUEST*) {
  return EFI_UNSUPPORTED;
}

}  // namespace

EFI_HII_CONFIG_ACCESS_PROTOCOL VariableConfigAccess() {
  return {ExtractConfig, RouteConfig, Callback};
}

}  // namespace orvo
