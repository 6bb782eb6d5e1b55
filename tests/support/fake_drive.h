// A file system in memory. A directory exists as long as a file lies in it.
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "platform/uefi/device_path.h"
#include "platform/uefi/file_system.h"
#include "tests/support/text.h"

namespace orvo::test {

// It is plugged in for as long as the fake firmware lasts, and must last as long itself.
class FakeDrive {
 public:
  explicit FakeDrive(std::u16string label = u"");

  // With a device path of such nodes: FakeDrive stick({kPciNode, kUsbNode}).
  explicit FakeDrive(std::initializer_list<NodeKind> path);

  std::u16string label;
  std::map<std::u16string, Bytes> files;  // By their whole paths, as in u"\\dir\\name".
  size_t capacity = 64 << 20;             // A write beyond it is cut short, with success.
  size_t longest_read = SIZE_MAX;
  // What a file's information gives as its size, in place of its length.
  std::map<std::u16string, uint64_t> claimed_sizes;
  bool is_broken = false;  // It cannot be opened.
  // What every directory gives in place of its entries.
  std::optional<std::vector<Bytes>> raw_entries;
  int open_files = 0;

 private:
  struct File;
  struct FileSystem : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    FakeDrive* drive;
  };

  std::vector<Bytes> EntriesOf(const std::u16string& directory) const;
  size_t FreeSpace() const;

  FileSystem file_system_;
  EFI_HANDLE handle_;
};

}  // namespace orvo::test
