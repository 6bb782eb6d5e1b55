// A file system in memory. A directory exists as long as a file lies in it.
#pragma once

#include <functional>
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
  // When each file was last written to. Each write gives a time of its own; a file without one has
  // a time of long ago.
  std::map<std::u16string, EFI_TIME> modified;
  bool is_broken = false;                 // It cannot be opened.
  std::function<void()> on_read = [] {};  // Before each read of a file's bytes.
  // What every directory gives in place of its entries.
  std::optional<std::vector<Bytes>> raw_entries;
  int open_files = 0;

  // As when the stick is pulled: its file system goes, and what is open of it fails.
  void Unplug();

 private:
  struct File;
  struct FileSystem : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    FakeDrive* drive;
  };

  std::vector<Bytes> EntriesOf(const std::u16string& directory) const;
  size_t FreeSpace() const;

  int writes_ = 0;
  FileSystem file_system_;
  EFI_HANDLE handle_;
};

}  // namespace orvo::test
