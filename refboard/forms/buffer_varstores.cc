/*
 * Answers a form browser's requests for the board's buffer varstores. A request is matched to a
 * varstore by the start of its configuration string, the varstore's present bytes are gathered,
 * and the configuration routing protocol turns them into the answer. Routing values back changes
 * nothing and only tells a known varstore from an unknown one.
 */
#include "refboard/forms/buffer_varstores.h"

#include <string>
#include <vector>

#include "platform/uefi/driver_health.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/variable.h"
#include "refboard/forms/board.forms.h"

namespace orvo::refboard {
namespace {

using board_forms::Variable;

// Writes the highest digit first, padded with zeros: 0x2C in 4 digits gives "002c". Bits above the
// digits asked for are dropped.
void AppendHex(std::u16string& text, size_t value, int digits) {
  while (digits-- > 0) text += u"0123456789abcdef"[value >> (4 * digits) & 0xF];
}

// How a configuration string for this varstore starts.
std::u16string ConfigPrefix(const Variable& store) {
  // The GUID is written byte by byte in memory order, and each character of the name as 4 digits,
  // so "S" becomes "0053". Ending with "&PATH=" keeps a name from matching a longer one that
  // starts with it.
  std::u16string prefix = u"GUID=";
  for (const uint8_t byte : BytesOf(store.guid)) AppendHex(prefix, byte, 2);
  prefix += u"&NAME=";
  for (const char16_t character : std::u16string_view(store.name)) AppendHex(prefix, character, 4);
  return prefix + u"&PATH=";
}

// The comparison is case-sensitive, and the path's value is not looked at. The result points into
// kVariables itself, which PresentValue needs.
const Variable* FindBufferVarstore(std::u16string_view configuration) {
  for (const Variable& store : board_forms::kVariables) {
    if (store.buffer && configuration.starts_with(ConfigPrefix(store))) return &store;
  }
  return nullptr;
}

// A variable that the platform lacks reads as zeros.
std::vector<uint8_t> PresentValue(const Variable& store) {
  std::vector<uint8_t> value(store.defaults.size());
  // Compared by address, so a copy of the table's entry would not be recognised. This value is
  // counted afresh at each request and not read from a variable.
  if (&store == &board_forms::kVariables[board_forms::variable::kHealthDrivers]) {
    const auto count = static_cast<uint16_t>(HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>().size());
    CopyBytes(value, BytesOf(count));
  } else {
    CopyBytes(value, ReadVariableAlloc({store.name, store.guid}).view());
  }
  return value;
}

}  // namespace

EFI_STATUS EFIAPI ExtractBufferVarstore(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                        const char16_t** progress, char16_t** results) {
  if (progress == nullptr || results == nullptr) return EFI_INVALID_PARAMETER;
  *progress = request;
  // A null request must not reach FindBufferVarstore, which would build a string view from it.
  const Variable* store = request != nullptr ? FindBufferVarstore(request) : nullptr;
  if (store == nullptr) return EFI_NOT_FOUND;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = nullptr;
  if (const EFI_STATUS status = LocateProtocol(routing); Failed(status)) return status;

  const std::vector<uint8_t> value = PresentValue(*store);
  std::u16string blocks = request;
  const size_t request_length = blocks.size();
  // A request that names no block asks for the whole varstore. For one of 44 bytes,
  // "&OFFSET=0&WIDTH=002c" is added.
  if (blocks.find(u"&OFFSET=") == blocks.npos) {
    blocks += u"&OFFSET=0&WIDTH=";
    AppendHex(blocks, value.size(), 4);
  }
  // This points into the local copy, which is gone after the return. The caller's progress is
  // therefore set to the same distance into its own request, and no further than its end, since
  // the added block is not part of it.
  const char16_t* reached = blocks.c_str();
  const EFI_STATUS status = routing->BlockToConfig(routing, blocks.c_str(), value.data(),
                                                   value.size(), results, &reached);
  *progress = request + std::min<size_t>(reached - blocks.c_str(), request_length);
  return status;
}

EFI_STATUS EFIAPI RouteBufferVarstore(EFI_HII_CONFIG_ACCESS_PROTOCOL*,
                                      const char16_t* configuration, const char16_t** progress) {
  if (configuration == nullptr || progress == nullptr) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  // Progress stays at the start of the string, as no part of it is ever applied.
  return FindBufferVarstore(configuration) != nullptr ? EFI_WRITE_PROTECTED : EFI_NOT_FOUND;
}

}  // namespace orvo::refboard
