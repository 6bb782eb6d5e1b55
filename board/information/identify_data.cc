#include "board/information/identify_data.h"

#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

// The data is counted in 16-bit words.
enum Word : size_t {
  kConfiguration = 0,
  kModel = 27,
  kSectors28 = 60,
  kCommandSets = 83,
  kSectors48 = 100,
  kSectorLayout = 106,
  kWordsInSector = 117,
};

constexpr size_t kModelWords = 20;
constexpr uint16_t kAtapiDevice = 0x8000;
constexpr uint16_t kHas48BitAddresses = 0x0400;
constexpr uint16_t kLongSectorMask = 0xD000;  // Two bits say that the word is valid.
constexpr uint16_t kLongSector = 0x5000;
constexpr uint64_t kUsualSectorSize = 512;

ByteReader From(ByteView data, Word word) { return {data, word * sizeof(uint16_t)}; }

// Each word holds two characters, the first in its high byte.
std::string Model(ByteView data) {
  ByteReader in = From(data, kModel);
  std::string model;
  for (size_t i = 0; i < kModelWords; ++i) {
    const uint16_t pair = in.U16();
    model += static_cast<char>(pair >> 8);
    model += static_cast<char>(pair & 0xFF);
  }
  return DriveModel(model);
}

uint64_t Capacity(ByteView data) {
  if (!(From(data, kCommandSets).U16() & kHas48BitAddresses)) {
    return From(data, kSectors28).U32() * kUsualSectorSize;
  }
  const bool is_long = (From(data, kSectorLayout).U16() & kLongSectorMask) == kLongSector;
  const uint64_t sector_size =
      is_long ? From(data, kWordsInSector).U32() * sizeof(uint16_t) : kUsualSectorSize;
  return From(data, kSectors48).U64() * sector_size;
}

}  // namespace

std::string DriveModel(std::string_view spelt) {
  std::string model;
  // A drive must not get to send line feeds or colour sequences to the screen.
  for (const char c : spelt) model += c >= ' ' && c <= '~' ? c : ' ';
  return model.substr(0, model.find_last_not_of(' ') + 1);
}

std::optional<DriveIdentity> ParseIdentifyData(ByteView data) {
  if (data.size() < kIdentifyDataSize) return std::nullopt;
  const bool is_atapi = From(data, kConfiguration).U16() & kAtapiDevice;
  return DriveIdentity{Model(data), is_atapi, is_atapi ? 0 : Capacity(data)};
}

}  // namespace orvo
