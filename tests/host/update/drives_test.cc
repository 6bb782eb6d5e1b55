#include "setup_app/drives/directory_list.h"
#include "setup_app/drives/drive_files.h"
#include "tests/support/fake_drive.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;

class DrivesTest : public FirmwareTest {
 protected:
  DrivesTest() { OpenDriveList(list); }
  ~DrivesTest() override { EXPECT_EQ(disk.open_files + stick.open_files, 0); }

  std::vector<std::string> Names(std::u16string_view path) {
    std::vector<std::string> names;
    const std::optional<DirectoryListing> listing =
        ReadDirectoryList(list, path, {u".cap", u".CAP"});
    if (!listing) return {"no listing"};
    for (const DirectoryEntry& entry : *listing) {
      names.push_back(ToUtf8(entry.name) + (entry.is_directory ? "/" : ""));
    }
    return names;
  }

  FakeDrive disk{{kPciNode, kSataNode, kUsbNode}};
  FakeDrive stick{{kPciNode, kUsbNode, kUsbNode, kHardDriveNode}};
  DriveList list;
};

TEST_F(DrivesTest, OnlyUsbDisksThatOpenAreUsbVolumes) {
  const FakeDrive cd_rom({kUsbNode, kCdRomNode});
  const FakeDrive pathless;
  FakeDrive broken({kUsbNode});
  FakeDrive last({kUsbNode, kLogicalUnitNode, kCdRomNode});
  broken.is_broken = true;
  last.capacity = size_t{8} << 30;

  ASSERT_EQ(OpenDriveList(list), EFI_SUCCESS);

  ASSERT_EQ(list.volumes.size(), 6);
  EXPECT_EQ(list.volumes[1].sized_label, u"fs1:\\ [64 MB]");
  EXPECT_EQ(list.volumes[4].sized_label, u"fs4:\\");
  EXPECT_THAT(list.usb_volumes, ElementsAre(FieldsAre(u"fs1:\\", u"fs0:\\ [USB 64 MB]"),
                                            FieldsAre(u"fs5:\\", u"fs1:\\ [USB 8192 MB]")));
}

TEST_F(DrivesTest, AFileIsReadWholeFromTheDriveThatItsPathNamesOrNotAtAll) {
  disk.files[u"\\a"] = {1};
  stick.files[u"\\a"] = {2, 3, 4};
  for (const char16_t* path : {u"fs2:\\a", u"fs18446744073709551617:\\a", u"fs1:a", u"fs1:\\b"}) {
    EXPECT_EQ(OpenDriveFile(list, path, EFI_FILE_MODE_READ), nullptr) << ToUtf8(path);
  }

  const FilePtr file = OpenDriveFile(list, u"fs1:\\a", EFI_FILE_MODE_READ);
  EXPECT_THAT(ToBytes(ReadWholeFile(*file, 3).view()), ElementsAre(2, 3, 4));
  EXPECT_FALSE(ReadWholeFile(*file, 2));
  stick.longest_read = 2;
  EXPECT_FALSE(ReadWholeFile(*file, 3));
}

TEST_F(DrivesTest, AnOldFileOutlivesASaveThatFails) {
  stick.capacity = 5;
  EXPECT_EQ(SaveDriveFile(list, u"fs1:\\a", Bytes(6)), SaveResult::kNotWritten);
  EXPECT_TRUE(stick.files.empty());

  EXPECT_EQ(SaveDriveFile(list, u"fs1:\\a", Bytes{1, 2, 3}), SaveResult::kSaved);
  EXPECT_EQ(SaveDriveFile(list, u"fs1:\\a", Bytes{4, 5, 6}), SaveResult::kNotWritten);
  EXPECT_THAT(stick.files, ElementsAre(Pair(u"\\a", Bytes{1, 2, 3})));

  EXPECT_EQ(SaveDriveFile(list, u"fs1:\\a", Bytes{7}), SaveResult::kSaved);
  EXPECT_THAT(stick.files, ElementsAre(Pair(u"\\a", Bytes{7})));

  stick.is_broken = true;
  EXPECT_EQ(SaveDriveFile(list, u"fs1:\\a", Bytes{8}), SaveResult::kNotCreated);
}

TEST_F(DrivesTest, AListingHasTheDirectoriesAndTheFilesThatPassAFilter) {
  const std::string long_name = std::string(200, 'n') + ".CAP";
  stick.files[u"\\d\\" + std::u16string(long_name.begin(), long_name.end())] = {};
  for (const char16_t* name : {u"IMAGE.Cap", u"backup.cap.old", u"a:b.cap", u"sub\\x", u"z.CAP"}) {
    stick.files[std::u16string(u"\\d\\") + name] = {};
  }

  EXPECT_THAT(Names(u"fs1:\\d\\"),
              ElementsAre("../", "backup.cap.old", long_name, "sub/", "z.CAP"));
  EXPECT_THAT(Names(u"fs1:\\gone\\"), ElementsAre("no listing"));
}

TEST_F(DrivesTest, APathNeitherLeavesItsDriveNorOutgrowsItsBound) {
  std::u16string path = u"fs1:\\";
  EXPECT_FALSE(ChangeDirectory(path, u".."));
  for (const char16_t* name : {u"", u".", u".. ", u"a\\..", u"a/b", u"a*", u"a\tb"}) {
    EXPECT_FALSE(ChangeDirectory(path, name)) << ToUtf8(name);
  }
  EXPECT_TRUE(ChangeDirectory(path, u"a"));
  EXPECT_FALSE(ChangeDirectory(path, std::u16string(kMaxDirectoryPath - path.size(), u'x')));
  EXPECT_TRUE(ChangeDirectory(path, std::u16string(kMaxDirectoryPath - path.size() - 1, u'x')));
  EXPECT_TRUE(ChangeDirectory(path, u".."));
  EXPECT_EQ(path, u"fs1:\\a\\");
}

}  // namespace
}  // namespace orvo::test
