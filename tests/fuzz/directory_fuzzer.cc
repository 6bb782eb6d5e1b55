// Directory entries as a file system might give them, each after its 16-bit length: whatever is
// listed and walked into, the path stays on its drive and within its bound.
#include "core/strings/text_tools.h"
#include "setup_app/drives/directory_list.h"
#include "setup_app/drives/drive_files.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_drive.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

constexpr std::u16string_view kRoot = u"fs0:\\";

void CheckPath(std::u16string_view path) {
  Check(path.starts_with(kRoot) && path.ends_with(kPathSeparator));
  Check(path.size() <= kMaxDirectoryPath);
  for (const std::u16string_view name : SplitList(path.substr(kRoot.size()), kPathSeparator)) {
    Check(name != u"." && name != u".." && name.find_first_of(u":/") == name.npos);
  }
}

void Fuzz(ByteView input) {
  const FakeFirmware firmware;
  FakeDrive drive;
  drive.raw_entries.emplace();
  for (ByteReader in(input); !in.at_end();)
    drive.raw_entries->push_back(ToBytes(in.Take(in.U16())));
  DriveList list;
  OpenDriveList(list);

  std::u16string path(kRoot);
  const std::optional<DirectoryListing> listing = ReadDirectoryList(list, path, {u".c", u".C"});
  for (const DirectoryEntry& entry : listing.value()) {
    if (entry.is_directory) ChangeDirectory(path, entry.name);
    CheckPath(path);
  }
  OpenDriveFile(list, TextInField<char16_t>(input), EFI_FILE_MODE_READ);
  Check(drive.open_files == 0);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
