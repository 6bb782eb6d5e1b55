// Reads variables from the image of an NVRAM store, the form in which the platform keeps defaults.
//
// Records follow one another from the start of the image, and a table of vendor GUIDs grows
// backwards from its end. A variable that was rewritten is a chain of records, the last of which
// has its value.
#pragma once

#include <optional>
#include <string_view>

#include "platform/uefi/variable.h"

namespace orvo {

class ImageStore {
 public:
  // Borrows the image.
  static ImageStore InitImageStore(ByteView image) { return ImageStore(image); }

  // Nothing when the image has no such variable.
  std::optional<ByteView> GetStoreData(const VariableName& variable) const;

 private:
  struct Record {
    size_t offset;
    size_t size;
    uint8_t flags;
    std::optional<size_t> next;  // Where its chain goes on.
    ByteView body;               // Between the header and the extended header.
  };

  explicit ImageStore(ByteView image) : image_(image) {}

  std::optional<Record> ValidateStoreRecord(size_t offset) const;

  std::optional<Record> FirstStoreRecord() const { return NextStoreRecord(0); }
  // The first variable at or after the offset.
  std::optional<Record> NextStoreRecord(size_t offset) const;
  std::optional<Record> FindStoreRecord(const VariableName& variable) const;
  Record LastRecordInChain(Record record) const;

  // The record's data, if it bears this name.
  std::optional<ByteView> MatchStoreName(const Record& record, const VariableName& variable) const;

  ByteView image_;
};

}  // namespace orvo
