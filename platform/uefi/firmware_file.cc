#include "platform/uefi/firmware_file.h"

#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

// The block map follows.
struct EFI_FIRMWARE_VOLUME_HEADER {
  std::array<uint8_t, 16> ZeroVector;
  EFI_GUID FileSystemGuid;
  uint64_t FvLength;
  std::array<char, 4> Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint16_t Checksum;
  uint16_t ExtHeaderOffset;
  uint8_t Reserved;
  uint8_t Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

struct EFI_FIRMWARE_VOLUME_EXT_HEADER {
  EFI_GUID FvName;
  uint32_t ExtHeaderSize;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_EXT_HEADER) == 20);

// The 64-bit size of a large file follows.
struct EFI_FFS_FILE_HEADER {
  EFI_GUID Name;
  uint16_t IntegrityCheck;
  EFI_FV_FILETYPE Type;
  uint8_t Attributes;
  uint32_t Size : 24;
  uint32_t State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

// The 32-bit size of a large section follows.
struct EFI_COMMON_SECTION_HEADER {
  uint32_t Size : 24;
  uint32_t Type : 8;
};

constexpr std::array<char, 4> kVolumeSignature = {'_', 'F', 'V', 'H'};
constexpr uint8_t FFS_ATTRIB_LARGE_FILE = 0x01;
constexpr uint32_t kLargeSection = 0xFFFFFF;
constexpr uint8_t kErased = 0xFF;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

constexpr size_t AlignUp(size_t size, size_t alignment) {
  return (size + alignment - 1) / alignment * alignment;
}

// The body of the record whose header was just read; the run moves on to the next record.
std::optional<ByteView> TakeBody(ByteView& run, const ByteReader& header, uint64_t size,
                                 size_t alignment) {
  if (!header.ok() || size < header.position() || size > run.size()) return std::nullopt;
  const ByteView body = run.first(size).subspan(header.position());
  run = Clip(run, AlignUp(size, alignment));
  return body;
}

}  // namespace

std::optional<FirmwareVolume> ParseFirmwareVolume(ByteView region) {
  const auto header = ByteReader(region).Read<EFI_FIRMWARE_VOLUME_HEADER>();
  if (header.Signature != kVolumeSignature || header.FvLength > region.size()) return std::nullopt;
  const ByteView volume = region.first(header.FvLength);

  size_t headers_end = header.HeaderLength;
  if (header.ExtHeaderOffset != 0) {
    const auto extension =
        ByteReader(volume, header.ExtHeaderOffset).Read<EFI_FIRMWARE_VOLUME_EXT_HEADER>();
    if (extension.ExtHeaderSize < sizeof(extension)) return std::nullopt;
    headers_end = size_t{header.ExtHeaderOffset} + extension.ExtHeaderSize;
  }
  if (headers_end < sizeof(header) || headers_end > volume.size()) return std::nullopt;
  return FirmwareVolume{volume.size(), Clip(volume, AlignUp(headers_end, kFileAlignment))};
}

std::optional<FirmwareFile> TakeFirmwareFile(ByteView& files) {
  ByteReader in(files);
  const auto header = in.Read<EFI_FFS_FILE_HEADER>();
  if (header.State == kErased) return std::nullopt;
  const uint64_t size = (header.Attributes & FFS_ATTRIB_LARGE_FILE) != 0 ? in.U64() : header.Size;
  const std::optional<ByteView> body = TakeBody(files, in, size, kFileAlignment);
  if (!body) return std::nullopt;
  return FirmwareFile{header.Name, header.Type, *body};
}

std::optional<FirmwareSection> TakeFirmwareSection(ByteView& sections) {
  const ByteView start = sections;
  ByteReader in(sections);
  const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
  if (header.Size == kLargeSection && header.Type == kErased) return std::nullopt;
  const size_t size = header.Size == kLargeSection ? in.U32() : header.Size;
  const std::optional<ByteView> body = TakeBody(sections, in, size, kSectionAlignment);
  if (!body) return std::nullopt;
  return FirmwareSection{static_cast<EFI_SECTION_TYPE>(header.Type), start.first(size), *body};
}

}  // namespace orvo
