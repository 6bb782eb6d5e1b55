// Configuration routing: requests go to the Config Access protocol on the handle whose device path
// they name. Unlike real firmware it adds no default values, and serves no storage by itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/uefi/device_path.h"
#include "platform/uefi/hii.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeConfigRouting : public FakePart<FakeConfigRouting> {
 public:
  FakeConfigRouting();

  // The protocol's own two, for a test's drivers; these are not counted and cannot be failed.
  EFI_STATUS BlockToConfig(const char16_t* request, const uint8_t* block, size_t size,
                           char16_t** configuration, const char16_t** progress);
  EFI_STATUS ConfigToBlock(const char16_t* configuration, uint8_t* block, size_t* size,
                           const char16_t** progress);

 private:
  EFI_STATUS ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS ExportConfig(char16_t** results);
  EFI_STATUS RouteConfig(const char16_t* configuration, const char16_t** progress);

  EFI_HII_CONFIG_ROUTING_PROTOCOL protocol_ = {};
};

// "GUID=...&NAME=...&PATH=..."
std::u16string ConfigHeader(const EFI_GUID& guid, std::u16string_view name, DevicePathView path);

}  // namespace orvo::test
