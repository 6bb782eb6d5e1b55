#include "core/defaults/image_store.h"

#include <numeric>

#include "core/strings/text_tools.h"

namespace orvo {
namespace {

struct [[gnu::packed]] RecordHeader {
  uint32_t signature;
  uint16_t size;
  uint32_t next : 24;
  uint32_t flags : 8;
};
static_assert(sizeof(RecordHeader) == 10);

constexpr uint32_t kSignature = 0x5241564E;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNext = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kOwnGuid = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kValid = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;

// An extended header starts with its flags and ends with its size.
constexpr size_t kSmallestExtendedHeader = 3;
constexpr uint8_t kHasChecksum = 0x01;

bool IsPlausibleSize(uint16_t size) { return size != kErasedSize && size > sizeof(RecordHeader); }

// The link to the next record is left out, as it is written later.
bool SumsToZero(const RecordHeader& header, ByteView after_header) {
  const unsigned start = (header.size >> 8) + header.size + header.flags;
  return static_cast<uint8_t>(std::accumulate(after_header.begin(), after_header.end(), start)) ==
         0;
}

}  // namespace

std::optional<ByteView> ImageStore::GetStoreData(const VariableName& variable) const {
  const std::optional<Record> first = FindStoreRecord(variable);
  if (!first) return std::nullopt;
  const Record last = LastRecordInChain(*first);
  if (last.flags & kDataOnly) return last.body;
  return MatchStoreName(last, variable);
}

std::optional<ImageStore::Record> ImageStore::ValidateStoreRecord(size_t offset) const {
  ByteReader in(image_, offset);
  const auto header = in.Read<RecordHeader>();
  if (header.signature != kSignature || !IsPlausibleSize(header.size) ||
      header.flags == kErasedFlags) {
    return std::nullopt;
  }
  Record record{offset, header.size, static_cast<uint8_t>(header.flags), std::nullopt,
                in.Take(header.size - sizeof(header))};
  if (!in.ok()) return std::nullopt;
  if (header.next != kNoNext) {
    record.next = offset + header.next;
    if (header.next < header.size || *record.next >= image_.size()) return std::nullopt;
  }
  if (!(header.flags & kExtendedHeader)) return record;

  const size_t extended = ByteReader(record.body, record.body.size() - sizeof(uint16_t)).U16();
  if (extended < kSmallestExtendedHeader || extended > record.body.size()) return std::nullopt;
  const bool checked =
      (record.body.last(extended).front() & kHasChecksum) && (header.flags & kValid);
  if (checked && !SumsToZero(header, record.body)) return std::nullopt;
  record.body = record.body.first(record.body.size() - extended);
  return record;
}

// A damaged record is stepped over as long as its size can be believed.
std::optional<ImageStore::Record> ImageStore::NextStoreRecord(size_t offset) const {
  for (;;) {
    const std::optional<Record> record = ValidateStoreRecord(offset);
    if (record && (record->flags & kValid) && !(record->flags & kDataOnly)) return record;
    const uint16_t size = ByteReader(image_, offset).Read<RecordHeader>().size;
    if (!IsPlausibleSize(size)) return std::nullopt;
    offset += size;
  }
}

std::optional<ImageStore::Record> ImageStore::FindStoreRecord(const VariableName& variable) const {
  std::optional<Record> record = FirstStoreRecord();
  while (record && !MatchStoreName(*record, variable)) {
    record = NextStoreRecord(record->offset + record->size);
  }
  return record;
}

ImageStore::Record ImageStore::LastRecordInChain(Record record) const {
  while (record.next) {
    const std::optional<Record> next = ValidateStoreRecord(*record.next);
    if (!next) break;
    record = *next;
  }
  return record;
}

std::optional<ByteView> ImageStore::MatchStoreName(const Record& record,
                                                   const VariableName& variable) const {
  ByteReader in(record.body);
  EFI_GUID vendor;
  if (record.flags & kOwnGuid) {
    vendor = in.Read<EFI_GUID>();
  } else {
    const size_t from_end = (in.U8() + 1) * sizeof(EFI_GUID);
    if (from_end > image_.size()) return std::nullopt;
    vendor = ByteReader(image_.last(from_end)).Read<EFI_GUID>();
  }
  if (vendor != variable.vendor) return std::nullopt;
  const std::u16string name =
      record.flags & kAsciiName ? AsciiToUnicodeString(in.AsciiZ()) : in.Utf16Z();
  if (!in.ok() || name != variable.name) return std::nullopt;
  return in.Rest();
}

}  // namespace orvo
