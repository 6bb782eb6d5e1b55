#include "netupdate/transport/addresses.h"

#include "core/strings/text_tools.h"
#include "netupdate/ascii.h"
#include "platform/runtime/format.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<SharedAddresses> g_addresses;

}  // namespace

SharedAddresses& Addresses() { return *g_addresses; }

std::optional<EFI_IPv4_ADDRESS> EFIAPI StrToIp4(std::u16string_view text) {
  const std::string narrow = UnicodeToAsciiString(text);
  std::string_view rest = Trimmed(narrow);
  EFI_IPv4_ADDRESS address;
  for (size_t i = 0; i < address.size(); ++i) {
    if (i > 0 && !TakePrefix(rest, ".")) return std::nullopt;
    const std::optional<uint64_t> part = TakeDecimal(rest);
    if (!part || *part > UINT8_MAX) return std::nullopt;
    address[i] = *part;
  }
  if (!rest.empty() && kWhiteSpace.find(rest.front()) == std::string_view::npos) {
    return std::nullopt;
  }
  return address;
}

std::string DottedText(const EFI_IPv4_ADDRESS& address) {
  const FormatArgument parts[] = {address[0], address[1], address[2], address[3]};
  std::array<char, sizeof("255.255.255.255")> text;
  return {text.data(), FormatInto(text, "%d.%d.%d.%d", parts)};
}

}  // namespace orvo
