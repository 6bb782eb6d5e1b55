#include "netupdate/files/unzip.h"

#include <zlib.h>

#include "core/strings/text_tools.h"
#include "netupdate/ascii.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

constexpr size_t kMaxFileNameLength = 127;

enum ZipSignature : uint32_t {
  kDirectoryEntrySignature = 0x02014B50,
  kDirectoryEndSignature = 0x06054B50,
  kZip64EndSignature = 0x06064B50,
  kZip64LocatorSignature = 0x07064B50,
};

enum ZipFlag : uint16_t {
  kEncrypted = 1 << 0,
  kSizesBehind = 1 << 3,  // In a descriptor behind the data, and in the directory.
};

enum ZipMethod : uint16_t { kStored = 0, kDeflated = 8 };

constexpr uint16_t kZip64ExtraId = 1;
constexpr uint32_t kSizeInZip64 = 0xFFFFFFFF;  // Or an offset.
constexpr size_t kMaxCommentLength = 0xFFFF;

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

struct [[gnu::packed]] DirectoryEntry {
  uint32_t signature;
  uint16_t made_by;
  uint16_t version;
  uint16_t flags;
  uint16_t method;
  uint32_t modified;
  uint32_t crc;
  uint32_t compressed_size;
  uint32_t uncompressed_size;
  uint16_t name_length;
  uint16_t extra_length;
  uint16_t comment_length;
  uint16_t disk;
  uint16_t internal_attributes;
  uint32_t external_attributes;
  uint32_t local_header_offset;
};
static_assert(sizeof(DirectoryEntry) == 46);

struct [[gnu::packed]] DirectoryEnd {
  uint32_t signature;
  uint16_t disk;
  uint16_t directory_disk;
  uint16_t entries_on_disk;
  uint16_t entries;
  uint32_t directory_size;
  uint32_t directory_offset;
  uint16_t comment_length;
};
static_assert(sizeof(DirectoryEnd) == 22);

struct [[gnu::packed]] Zip64Locator {
  uint32_t signature;
  uint32_t disk;
  uint64_t end_offset;
  uint32_t disks;
};
static_assert(sizeof(Zip64Locator) == 20);

struct [[gnu::packed]] Zip64End {
  uint32_t signature;
  uint64_t record_size;
  uint16_t made_by;
  uint16_t version;
  uint32_t disk;
  uint32_t directory_disk;
  uint64_t entries_on_disk;
  uint64_t entries;
  uint64_t directory_size;
  uint64_t directory_offset;
};
static_assert(sizeof(Zip64End) == 56);

// What is needed of the first entry to unpack it.
struct EntryFacts {
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t packed_size = 0;
  uint64_t size = 0;
};

// The 64-bit values that stand in the Zip64 field for those of the fixed fields that say so, in
// the order of the fields.
bool ReadZip64Sizes(ByteView extra, EntryFacts& facts, uint32_t size, uint32_t packed_size,
                    uint64_t* offset = nullptr) {
  for (ByteReader in(extra); in.remaining() >= 4;) {
    const uint16_t id = in.U16();
    ByteReader field(in.Take(in.U16()));
    if (!in.ok()) return false;
    if (id != kZip64ExtraId) continue;
    if (size == kSizeInZip64) facts.size = field.U64();
    if (packed_size == kSizeInZip64) facts.packed_size = field.U64();
    if (offset != nullptr && *offset == kSizeInZip64) *offset = field.U64();
    return field.ok();
  }
  return size != kSizeInZip64 && packed_size != kSizeInZip64;
}

struct Directory {
  uint64_t offset;
  uint64_t entries;
};

// Where a Zip64 end record says that the directory is. Info-ZIP, writing Zip64 to a pipe, leaves
// the record out: the directory then ends where its end record begins.
std::optional<Directory> FindZip64Directory(ByteView archive, size_t end_offset,
                                            const DirectoryEnd& end) {
  const auto locator =
      end_offset < sizeof(Zip64Locator)
          ? Zip64Locator{}
          : ByteReader(archive, end_offset - sizeof(Zip64Locator)).Read<Zip64Locator>();
  if (locator.signature != kZip64LocatorSignature) {
    if (end.directory_size > end_offset) return std::nullopt;
    return Directory{end_offset - end.directory_size, end.entries};
  }
  ByteReader in(archive, locator.end_offset);
  const auto end64 = in.Read<Zip64End>();
  if (!in.ok() || end64.signature != kZip64EndSignature) return std::nullopt;
  return Directory{end64.directory_offset, end64.entries};
}

// The end record is the last thing in the archive but for a comment.
std::optional<Directory> FindDirectory(ByteView archive) {
  if (archive.size() < sizeof(DirectoryEnd)) return std::nullopt;
  const size_t last = archive.size() - sizeof(DirectoryEnd);
  for (size_t back = 0; back <= std::min(last, kMaxCommentLength); ++back) {
    const auto end = ByteReader(archive, last - back).Read<DirectoryEnd>();
    if (end.signature != kDirectoryEndSignature) continue;
    if (end.directory_offset == kSizeInZip64) return FindZip64Directory(archive, last - back, end);
    return Directory{end.directory_offset, end.entries};
  }
  return std::nullopt;
}

// The directory's word on the entry whose local header starts the archive.
std::optional<EntryFacts> FactsInDirectory(ByteView archive) {
  const std::optional<Directory> directory = FindDirectory(archive);
  if (!directory || directory->offset > archive.size()) return std::nullopt;
  ByteReader in(archive, directory->offset);
  for (uint64_t i = 0; i < directory->entries && in.ok(); ++i) {
    const auto entry = in.Read<DirectoryEntry>();
    in.Skip(entry.name_length);
    const ByteView extra = in.Take(entry.extra_length);
    in.Skip(entry.comment_length);
    if (!in.ok() || entry.signature != kDirectoryEntrySignature) return std::nullopt;
    EntryFacts facts = {entry.flags, entry.method, entry.crc, entry.compressed_size,
                        entry.uncompressed_size};
    uint64_t offset = entry.local_header_offset;
    if (!ReadZip64Sizes(extra, facts, entry.uncompressed_size, entry.compressed_size, &offset)) {
      return std::nullopt;
    }
    if (offset == 0) return facts;
  }
  return std::nullopt;
}

// The local header states the sizes unless a descriptor does; the directory has them in any case.
std::optional<EntryFacts> ReadFacts(ByteView archive, const LocalFileHeader& header,
                                    ByteView extra) {
  EntryFacts facts = {header.flags, header.method, header.crc, header.compressed_size,
                      header.uncompressed_size};
  if (header.flags & kSizesBehind) return FactsInDirectory(archive);
  if (!ReadZip64Sizes(extra, facts, header.uncompressed_size, header.compressed_size)) {
    return std::nullopt;
  }
  return facts;
}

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

EFI_STATUS Unpack(const EntryFacts& facts, ByteView packed, MutableBytes output) {
  switch (facts.method) {
    case kStored:
      if (packed.size() != output.size()) return EFI_VOLUME_CORRUPTED;
      CopyBytes(output, packed);
      return EFI_SUCCESS;
    case kDeflated:
      return Inflate(packed, output);
    default:
      return EFI_UNSUPPORTED;
  }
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
  const ByteView extra = in.Take(header.extra_length);
  DebugPrint(" read Zip File C8outFileName = %a\n", name.substr(0, kMaxFileNameLength));
  const std::optional<EntryFacts> facts =
      in.ok() ? ReadFacts(archive, header, extra) : std::nullopt;
  if (!facts || facts->packed_size > in.remaining()) return EFI_VOLUME_CORRUPTED;
  const ByteView packed = in.Take(facts->packed_size);
  if ((facts->flags & kEncrypted) != 0) return EFI_UNSUPPORTED;
  if (facts->size == 0) return EFI_VOLUME_CORRUPTED;
  if (facts->size > max_image_size) return EFI_BAD_BUFFER_SIZE;

  Buffer image = Buffer::Allocate(facts->size);
  if (!image) return EFI_OUT_OF_RESOURCES;
  EFI_STATUS status = Unpack(*facts, packed, image.bytes());
  if (!Failed(status)) status = CheckCrc(image.view(), facts->crc);
  if (Failed(status)) return status;
  rom = {std::move(image), SafeFileName(name)};
  DebugPrint("HTTPptr->outFileName = %s, HTTPptr->RomSize = %d\n", rom.outFileName,
             rom.image.size());
  return EFI_SUCCESS;
}

}  // namespace orvo
