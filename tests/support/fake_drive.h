// A file system that only has a label and some files to read.
#pragma once

#include <map>
#include <string>

#include "platform/uefi/file_system.h"
#include "tests/support/text.h"

namespace orvo::test {

// It is plugged in for as long as the fake firmware lasts, and must last as long itself.
class FakeDrive {
 public:
  explicit FakeDrive(std::u16string label = u"");

  std::u16string label;
  std::map<std::u16string, Bytes> files;  // By their whole paths, as in u"\\dir\\name".
  size_t longest_read = SIZE_MAX;
  int open_files = 0;

 private:
  struct File;
  struct FileSystem : EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    FakeDrive* drive;
  };

  FileSystem file_system_;
};

}  // namespace orvo::test
