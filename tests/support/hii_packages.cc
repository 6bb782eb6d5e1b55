/*
 * Builds HII packages bottom up and takes them apart again. A package is a header with its own
 * length in front of a body, and a package list is a header, the packages and an end package. The
 * parsers follow the lengths and offsets in the data and return nothing when these do not fit.
 */
#include "tests/support/hii_packages.h"

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"

namespace orvo::test {
namespace {

enum StringBlock : uint8_t { kEnd = 0x00, kStringUcs2 = 0x14, kSkip2 = 0x21, kSkip1 = 0x22 };

constexpr size_t kLanguageWindowSize = 32;
// Where the language begins: 4 bytes of package header, two 4-byte offsets, the 32-byte window and
// the 2-byte name id.
constexpr size_t kLanguageOffset = 46;
constexpr EFI_STRING_ID kLanguageNameId = 1;

}  // namespace

Bytes MakePackage(uint8_t type, ByteView body) {
  const auto size = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
  return ByteWriter().Write(EFI_HII_PACKAGE_HEADER{size, type}).Append(body).Take();
}

Bytes MakeStringPackage(const StringPackage& strings) {
  // For "en-US" this is 46 + 5 + 1 = 52. It is written twice, as the header's size and as the
  // offset of the string blocks, which follow at once.
  const auto header_size = static_cast<uint32_t>(kLanguageOffset + strings.language.size() + 1);
  ByteWriter body;
  body.U32(header_size).U32(header_size).Zeros(kLanguageWindowSize).U16(kLanguageNameId);
  body.Append(ElementBytes(strings.language)).U8(0);
  int next_id = 1;
  for (const auto& [id, text] : strings.texts) {
    // Blocks carry no id; each text takes the next one, from 1. A gap is bridged by a skip: texts
    // 2 and 5 give skip 1, text, skip 2, text. This relies on the map's ascending order.
    if (id > next_id) body.U8(kSkip2).U16(id - next_id);
    body.U8(kStringUcs2).Utf16Z(text);
    next_id = id + 1;
  }
  return MakePackage(EFI_HII_PACKAGE_STRINGS, body.U8(kEnd).bytes());
}

Bytes MakePackageList(const EFI_GUID& guid, const std::vector<Bytes>& packages) {
  ByteWriter body;
  for (const Bytes& package : packages) body.Append(package);
  body.Append(MakePackage(EFI_HII_PACKAGE_END, {}));
  const auto size = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + body.size());
  return ByteWriter().Write(EFI_HII_PACKAGE_LIST_HEADER{guid, size}).Append(body.bytes()).Take();
}

uint8_t PackageType(ByteView package) {
  return ByteReader(package).Read<EFI_HII_PACKAGE_HEADER>().Type;
}

std::optional<std::vector<Bytes>> SplitPackageList(ByteView list) {
  std::vector<Bytes> packages;
  ByteReader in(list, sizeof(EFI_HII_PACKAGE_LIST_HEADER));
  for (;;) {
    // Reads the header through a copy of the reader, so that Take still starts at the header and
    // returns the whole package.
    const auto header = ByteReader(in).Read<EFI_HII_PACKAGE_HEADER>();
    const ByteView package = in.Take(header.Length);
    // A length below the header's own size, such as 0, would keep the loop from moving on.
    if (package.size() < sizeof(header)) return std::nullopt;
    if (header.Type == EFI_HII_PACKAGE_END) return packages;
    packages.push_back(ToBytes(package));
  }
}

std::optional<StringPackage> ParseStringPackage(ByteView package) {
  StringPackage strings{ByteReader(package, kLanguageOffset).AsciiZ()};
  // The offset of the string blocks stands at byte 8, after the package header and the header
  // size. It has its own reader, so both must be checked at the end.
  ByteReader header(package, sizeof(EFI_HII_PACKAGE_HEADER) + sizeof(uint32_t));
  ByteReader in(package, header.U32());
  EFI_STRING_ID id = 1;
  for (uint8_t block = in.U8(); block != kEnd; block = in.U8()) {
    if (block == kStringUcs2) {
      strings.texts.emplace_hint(strings.texts.end(), id++, in.Utf16Z());
    } else if (block == kSkip1 || block == kSkip2) {
      // Moves the id on without making an entry, so skipped ids are absent from the map.
      id += block == kSkip1 ? in.U8() : in.U16();
    } else {
      in.Fail();
    }
  }
  return in.ok() && header.ok() ? std::optional(std::move(strings)) : std::nullopt;
}

}  // namespace orvo::test
