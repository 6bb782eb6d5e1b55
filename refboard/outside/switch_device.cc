// Reads the switches from the virtual machine's firmware configuration device.

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/event.h"
#include "refboard/outside/ports.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

constexpr std::string_view kFolder = "opt/orvo/";

constexpr uint16_t kDmaAddressHighPort = 0x514;
constexpr uint16_t kDmaAddressLowPort = 0x518;
constexpr uint16_t kDirectoryItem = 0x19;

constexpr uint32_t kDmaError = 0x1;
constexpr uint32_t kDmaRead = 0x2;
constexpr uint32_t kDmaSelect = 0x8;

// The device's numbers are all big-endian.
struct DmaRequest {
  uint32_t control;
  uint32_t length;
  uint64_t address;
};
static_assert(sizeof(DmaRequest) == 16);

struct DirectoryEntry {
  uint32_t size;
  uint16_t item;
  uint16_t reserved;
  char name[56];
};
static_assert(sizeof(DirectoryEntry) == 64);

// The device has finished by the time the port write returns.
bool Transfer(uint32_t control, MutableBytes to) {
  DmaRequest request{__builtin_bswap32(control), __builtin_bswap32(to.size()),
                     __builtin_bswap64(reinterpret_cast<uint64_t>(to.data()))};
  const auto address = reinterpret_cast<uint64_t>(&request);
  Out(kDmaAddressHighPort, __builtin_bswap32(address >> 32));
  Out(kDmaAddressLowPort, __builtin_bswap32(address));
  return (__builtin_bswap32(request.control) & (kDmaError | kDmaRead)) == 0;
}

bool ReadFromStart(uint16_t item, MutableBytes to) {
  return Transfer(uint32_t{item} << 16 | kDmaSelect | kDmaRead, to);
}

std::optional<DirectoryEntry> FindFile(std::string_view name) {
  uint32_t count = 0;
  if (!ReadFromStart(kDirectoryItem, WritableBytesOf(count))) return std::nullopt;
  for (count = __builtin_bswap32(count); count > 0; --count) {
    DirectoryEntry entry = {};
    if (!Transfer(kDmaRead, WritableBytesOf(entry))) break;
    // The device need not end a name that fills its field.
    if (TextInField<char>(BytesOf(entry.name)) == name) return entry;
  }
  return std::nullopt;
}

}  // namespace

Buffer SwitchBytes(std::string_view name) {
  // The device has one read position, which an event must not move under us.
  const ScopedTpl undisturbed(TPL_NOTIFY);
  const std::optional<DirectoryEntry> file = FindFile(std::string(kFolder).append(name));
  if (!file) return {};
  Buffer value = Buffer::Allocate(__builtin_bswap32(file->size));
  if (!value || !ReadFromStart(__builtin_bswap16(file->item), value.bytes())) return {};
  return value;
}

}  // namespace orvo::refboard
