#include "netupdate/files/unzip.h"

#include <zlib.h>

#include "core/strings/text_tools.h"
#include "netupdate/ascii.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr size_t kMaxFileNameLength = 127;

struct [[gnu::packed]] LocalFileHeader {
  uint32_t signature;
  uint16_t version;
  uint16_t flags;
  uint16_t method;
  uint32_t modified;
  uint32_t crc;
  uint32_t compressed_size;
  uint32_t uncompressed_size;
  uint16_t name_length;
  uint16_t extra_length;
};
static_assert(sizeof(LocalFileHeader) == 30);

bool MayStandInFileName(uint8_t c) {
  return c >= ' ' && std::string_view("\"*:<>?|").find(c) == std::string_view::npos;
}

std::u16string SafeFileName(std::string_view name) {
  name.remove_prefix(name.find_last_of("\\/") + 1);
  // FAT drops trailing dots and blanks, so a name of nothing else means a folder.
  const bool names_a_file = name.find_first_not_of(". ") != std::string_view::npos;
  if (!names_a_file || name.size() > kMaxFileNameLength ||
      !std::all_of(name.begin(), name.end(), MayStandInFileName)) {
    return kDefaultDownloadFileName;
  }
  return AsciiToUnicodeString(name);
}

// The stream must end, and exactly fill the output.
EFI_STATUS Inflate(ByteView packed, MutableBytes output) {
  z_stream stream = {};
  stream.next_in = packed.data();
  stream.avail_in = packed.size();
  stream.next_out = output.data();
  stream.avail_out = output.size();
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return EFI_OUT_OF_RESOURCES;
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  if (result == Z_MEM_ERROR) return EFI_OUT_OF_RESOURCES;
  return result == Z_STREAM_END && stream.avail_out == 0 ? EFI_SUCCESS : EFI_VOLUME_CORRUPTED;
}

EFI_STATUS CheckCrc(ByteView image, uint32_t stated) {
  uint32_t computed = 0;
  const EFI_STATUS status = Boot().CalculateCrc32(image.data(), image.size(), &computed);
  if (Failed(status)) return status;
  if (computed != stated) {
    DebugPrint("Check CRC32 error: %x != %x\n", stated, computed);
    return EFI_CRC_ERROR;
  }
  DebugPrint("Check CRC32 ok!!\n");
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS UnzipRom(ByteView archive, size_t max_image_size, UnzippedRom& rom) {
  DebugPrint("Unzip ROM \n");
  ByteReader in(archive);
  const auto header = in.Read<LocalFileHeader>();
  const std::string_view name = AsText(in.Take(header.name_length));
  in.Skip(header.extra_length);
  const ByteView packed = in.Take(header.compressed_size);
  DebugPrint(" read Zip File C8outFileName = %a\n", name.substr(0, kMaxFileNameLength));
  if (!in.ok() || header.uncompressed_size == 0) return EFI_VOLUME_CORRUPTED;
  if (header.uncompressed_size > max_image_size) return EFI_BAD_BUFFER_SIZE;

  Buffer image = Buffer::Allocate(header.uncompressed_size);
  if (!image) return EFI_OUT_OF_RESOURCES;
  EFI_STATUS status = Inflate(packed, image.bytes());
  if (!Failed(status)) status = CheckCrc(image.view(), header.crc);
  if (Failed(status)) return status;
  rom = {std::move(image), SafeFileName(name)};
  DebugPrint("HTTPptr->outFileName = %s, HTTPptr->RomSize = %d\n", rom.outFileName,
             rom.image.size());
  return EFI_SUCCESS;
}

}  // namespace orvo
