// HII package lists and string packages, to and from their bytes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/uefi/hii.h"
#include "tests/support/text.h"

namespace orvo::test {

struct StringPackage {
  std::string language;
  std::map<EFI_STRING_ID, std::u16string> texts;
};

Bytes MakePackage(uint8_t type, ByteView body);
Bytes MakeStringPackage(const StringPackage& strings);

// Adds the end package.
Bytes MakePackageList(const EFI_GUID& guid, const std::vector<Bytes>& packages);

uint8_t PackageType(ByteView package);

// The packages before the end package; nothing when a length is wrong.
std::optional<std::vector<Bytes>> SplitPackageList(ByteView list);

// Nothing when it is cut short, or has blocks of a kind that our compilers do not make.
std::optional<StringPackage> ParseStringPackage(ByteView package);

}  // namespace orvo::test
