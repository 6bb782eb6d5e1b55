/*
 * Makes byte sequences for tests from short descriptions, and records packets that are sent.
 * Wire() reads a notation of hex pairs and quoted text, and Ppp() adds the length field to what it
 * gives. Zip() builds an archive of one entry, whose ZipLayout selects among the forms that the
 * format allows and some odd ones.
 */
#include "tests/support/wire.h"

#include "core/strings/characters.h"
#include "netupdate/ascii.h"
#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_machine.h"

namespace orvo::test {

// "01 0A 'ab'" gives 01 0A 61 62. A lone digit at the end makes at(1) throw.
Bytes Wire(std::string_view description) {
  ByteWriter out;
  while (!(description = Trimmed(description)).empty()) {
    if (TakePrefix(description, "'")) {
      out.Append(ElementBytes(TakeUntil(description, '\'')));
    } else {
      out.U8(HexDigitValue(description[0]).value() << 4 | HexDigitValue(description.at(1)).value());
      description.remove_prefix(2);
    }
  }
  return out.Take();
}

// The description leaves out the length, which is put in behind its first four bytes; it must have
// at least those.
Bytes Ppp(std::string_view description) {
  const Bytes bytes = Wire(description);
  const ByteView data = Clip(ByteView(bytes), 4);
  ByteWriter out;
  return out.Append(ByteView(bytes).first(4))
      .BigU16(kPppHeaderSize + data.size())
      .Append(data)
      .Take();
}

namespace {

enum ZipSignature : uint32_t {
  kLocalHeader = 0x04034B50,
  kDescriptor = 0x08074B50,
  kDirectoryEntry = 0x02014B50,
  kDirectoryEnd = 0x06054B50,
};
constexpr uint16_t kSizesBehind = 1 << 3;  // A flag.
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
constexpr uint16_t kZip64Extra = 1;
// Stands in a 32-bit field whose real value is in the zip64 extra field.
constexpr uint32_t kInZip64 = 0xFFFFFFFF;

struct ZipEntryFacts {
  uint16_t method;
  uint32_t crc;
  uint64_t packed;
  uint64_t size;
};

void WriteSizes(ByteWriter& out, const ZipLayout& layout, const ZipEntryFacts& entry) {
  if (layout.zip64) {
    out.U32(kInZip64).U32(kInZip64);
  } else {
    out.U32(entry.packed).U32(entry.size);
  }
}

// With its own 4 bytes of head this takes 20, the extra length given in both headers. The full
// size comes before the packed one, the reverse of WriteSizes().
void WriteZip64Extra(ByteWriter& out, const ZipEntryFacts& entry) {
  out.U16(kZip64Extra).U16(16).U64(entry.size).U64(entry.packed);
}

}  // namespace

Bytes Zip(std::string_view name, ByteView content, ZipLayout layout) {
  ByteWriter data;
  if (layout.stored) {
    data.Append(content);
  } else {  // One last block that is stored as it is.
    // The block's length has 16 bits, so the content may have up to 65,535 bytes. Its head adds 5:
    // content of 3 bytes packs to 8.
    data.U8(1).U16(content.size()).U16(~content.size()).Append(content);
  }
  uint16_t method = layout.stored ? kStored : kDeflated;
  // Changes only the method that the headers name; the data stays as `stored` has made it.
  if (layout.method != 0) method = layout.method;
  const ZipEntryFacts entry = {method, Crc32(content.data(), content.size()), data.size(),
                               content.size()};
  // With a descriptor, the checksum and the sizes are zero here and follow behind the data.
  const ZipEntryFacts in_header = layout.descriptor ? ZipEntryFacts{entry.method} : entry;
  const uint16_t flags = layout.descriptor ? kSizesBehind : 0;

  ByteWriter out;
  out.U32(kLocalHeader).U16(layout.zip64 ? 45 : 20).U16(flags).U16(entry.method).U32(0);
  out.U32(in_header.crc);
  WriteSizes(out, layout, in_header);
  // The local header has two extra bytes even without zip64, while the directory entry has none.
  // The start of the data therefore has to be worked out from the lengths in the local header.
  out.U16(name.size()).U16(layout.zip64 ? 20 : 2).Append(ElementBytes(name));
  if (layout.zip64) {
    WriteZip64Extra(out, in_header);
  } else {
    out.Zeros(2);
  }
  out.Append(data.bytes());
  if (layout.descriptor) {
    out.U32(kDescriptor).U32(entry.crc);
    if (layout.zip64) {
      out.U64(entry.packed).U64(entry.size);
    } else {
      out.U32(entry.packed).U32(entry.size);
    }
  }
  // A descriptor brings the directory with it, as the local header then lacks the sizes.
  if (!layout.directory && !layout.descriptor) return out.Take();

  const size_t directory_start = out.size();
  out.U32(kDirectoryEntry).U16(0x031E).U16(layout.zip64 ? 45 : 20).U16(flags).U16(entry.method);
  out.U32(0).U32(entry.crc);
  WriteSizes(out, layout, entry);
  out.U16(name.size()).U16(layout.zip64 ? 20 : 0).U16(0).U16(0).U16(0).U32(0).U32(0);
  out.Append(ElementBytes(name));
  if (layout.zip64) WriteZip64Extra(out, entry);
  const size_t directory_size = out.size() - directory_start;
  // The marker points to a zip64 end record, and none is written.
  const uint32_t directory_offset = layout.lost_zip64_end ? kInZip64 : directory_start;
  out.U32(kDirectoryEnd).U16(0).U16(0).U16(1).U16(1).U32(directory_size).U32(directory_offset);
  return out.U16(0).Take();
}

// The pieces are copied into one packet behind the two bytes of the protocol, so they need not
// outlive the call.
EFI_STATUS RecordedLink::SendPppPacket(PppProtocol protocol, std::span<const ByteView> pieces) {
  ByteWriter out;
  out.BigU16(static_cast<uint16_t>(protocol));
  for (const ByteView piece : pieces) out.Append(piece);
  sent.push_back(out.Take());
  return EFI_SUCCESS;
}

}  // namespace orvo::test
