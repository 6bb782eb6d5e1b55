/*
 * Checks what happens to an update's files: the archive is unpacked, the index is searched for the
 * newest version, and the image is copied to a USB stick. The three groups are independent and
 * share no state beyond the firmware fixture. Archives come from the Zip helper and are then
 * damaged at known offsets, so that a single field disagrees with the rest. The copy tests work on
 * fake drives whose file maps can be inspected and changed between calls.
 */
#include "netupdate/files/unzip.h"
#include "netupdate/files/update_index.h"
#include "netupdate/files/usb_copy.h"
#include "tests/support/fake_drive.h"
#include "tests/support/firmware_test.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

using UnzipTest = FirmwareTest;
using UpdateIndexTest = FirmwareTest;
using UsbCopyTest = FirmwareTest;

const Bytes kImage = Wire("'a firmware'");
constexpr size_t kLimit = 100;

TEST_F(UnzipTest, TheNameCanOnlyMeanAFileInTheRoot) {
  // What follows the last slash or backslash is the name, up to 127 characters. If nothing usable
  // is left, or it holds a colon or a NUL, the default name takes its place and the image is still
  // unpacked. The NUL entry gives its length explicitly, because the literal would otherwise end
  // at the NUL.
  const std::pair<std::string, std::u16string> names[] = {
      {"KR7.CAP", u"KR7.CAP"},
      {"..\\EFI\\BOOT\\BOOTX64.EFI", u"BOOTX64.EFI"},
      {"/a\\b/c d", u"c d"},
      {std::string(127, 'n'), std::u16string(127, u'n')},
      {std::string(128, 'n'), kDefaultDownloadFileName},
      {"", kDefaultDownloadFileName},
      {"folder/", kDefaultDownloadFileName},
      {"a/.. ", kDefaultDownloadFileName},
      {"fs0:x", kDefaultDownloadFileName},
      {std::string("a\0b", 3), kDefaultDownloadFileName},
  };
  for (const auto& [entry, file] : names) {
    UnzippedRom rom;
    ASSERT_EQ(UnzipRom(Zip(entry, kImage), kLimit, rom), EFI_SUCCESS) << entry;
    EXPECT_EQ(rom.outFileName, file);
    EXPECT_EQ(ToBytes(rom.image.view()), kImage);
  }
}

TEST_F(UnzipTest, SizesDataAndChecksumMustAgree) {
  // The first four are offsets in the ZIP local file header, which is 30 bytes long and starts the
  // archive.
  enum Offset { kCrc = 14, kPackedSize = 18, kSize = 22, kNameLength = 26, kBlockType = 33 };
  // The image has 10 bytes. A stated size of 11 or 9 contradicts the data, but 10 + kLimit = 110
  // is above the limit of 100 and is refused for that instead.
  const std::tuple<Offset, int, EFI_STATUS> damages[] = {
      {kCrc, 1, EFI_CRC_ERROR},
      {kPackedSize, 1, EFI_VOLUME_CORRUPTED},
      {kPackedSize, -1, EFI_VOLUME_CORRUPTED},
      {kSize, 1, EFI_VOLUME_CORRUPTED},
      {kSize, -1, EFI_VOLUME_CORRUPTED},
      {kSize, kLimit, EFI_BAD_BUFFER_SIZE},
      {kNameLength, 99, EFI_VOLUME_CORRUPTED},
      {kBlockType, -1, EFI_VOLUME_CORRUPTED},
      {kBlockType, 6, EFI_VOLUME_CORRUPTED},
  };
  for (const auto& [offset, change, status] : damages) {
    Bytes archive = Zip("n", kImage);
    // The fields are little-endian, so this changes the lowest byte: 10 becomes 110 without a
    // carry.
    archive[offset] += change;
    UnzippedRom rom;
    EXPECT_EQ(UnzipRom(archive, kLimit, rom), status) << offset << " " << change;
    EXPECT_FALSE(rom.image);
  }
}

TEST_F(UnzipTest, StoredEntriesSizesBehindAndZip64SizesAreRead) {
  // All eight combinations of the three options must give the same image and name, so no option
  // may depend on another being set.
  for (const bool stored : {false, true}) {
    for (const bool descriptor : {false, true}) {
      for (const bool zip64 : {false, true}) {
        const ZipLayout layout = {stored, descriptor, zip64, true};
        UnzippedRom rom;
        ASSERT_EQ(UnzipRom(Zip("KR7.CAP", kImage, layout), kLimit, rom), EFI_SUCCESS)
            << stored << descriptor << zip64;
        EXPECT_EQ(ToBytes(rom.image.view()), kImage);
        EXPECT_EQ(rom.outFileName, u"KR7.CAP");
      }
    }
  }
  UnzippedRom rom;
  const ZipLayout piped = {.descriptor = true, .zip64 = true, .lost_zip64_end = true};
  EXPECT_EQ(UnzipRom(Zip("KR7.CAP", kImage, piped), kLimit, rom), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(rom.image.view()), kImage);
}

TEST_F(UnzipTest, AnArchiveThatCannotBeReadIsRefused) {
  enum Offset { kCrc = 14, kPackedSize = 18, kSize = 22 };
  // An offset of -1 selects the CRC in the directory, which counts when the sizes and CRC follow
  // the data. In the last row, 30 header bytes, 7 of name and 4 of extra-field header lead to the
  // low byte of the ZIP64 size.
  const std::tuple<ZipLayout, int, int, EFI_STATUS> archives[] = {
      {{.stored = true}, kCrc, 1, EFI_CRC_ERROR},
      {{.stored = true}, kPackedSize, -1, EFI_VOLUME_CORRUPTED},
      {{.stored = true}, kSize, 1, EFI_VOLUME_CORRUPTED},
      {{.stored = true, .directory = true}, kSize, -1, EFI_VOLUME_CORRUPTED},
      {{.stored = true, .descriptor = true}, -1, 1, EFI_CRC_ERROR},  // In the directory.
      {{.stored = true, .method = 12}, 0, 0, EFI_UNSUPPORTED},       // bzip2
      {{.method = 99}, 0, 0, EFI_UNSUPPORTED},                       // AES
      {{.stored = true, .zip64 = true}, 30 + 7 + 4, 1, EFI_VOLUME_CORRUPTED},
  };
  for (const auto& [layout, offset, change, status] : archives) {
    Bytes archive = Zip("KR7.CAP", kImage, layout);
    if (offset < 0) {
      // Counted from the end: 22 bytes of end record, then a directory entry of 46 bytes plus the
      // 7 of the name, with the CRC 16 bytes into it. This holds as long as the entry has no extra
      // field or comment.
      archive[archive.size() - 22 - 46 - 7 + 16] += change;  // The directory's CRC.
    } else {
      archive[offset] += change;
    }
    UnzippedRom rom;
    EXPECT_EQ(UnzipRom(archive, kLimit, rom), status) << offset << " " << change;
    EXPECT_FALSE(rom.image);
  }
  // Sizes behind the data need the directory, which a cut archive has lost.
  Bytes cut = Zip("KR7.CAP", kImage, {.descriptor = true});
  cut.resize(cut.size() - 1);
  UnzippedRom rom;
  EXPECT_EQ(UnzipRom(cut, kLimit, rom), EFI_VOLUME_CORRUPTED);
  Bytes encrypted = Zip("KR7.CAP", kImage, {.stored = true});
  // Bit 0 of the flags marks an encrypted entry. The data is stored and otherwise whole, so the
  // refusal rests on that bit.
  encrypted[6] |= 1;
  EXPECT_EQ(UnzipRom(encrypted, kLimit, rom), EFI_UNSUPPORTED);
}

std::string Entry(const std::string& version, const std::string& path) {
  // The tab and the space before the values are deliberate, since the parser has to skip them.
  return "<version>" + version + "\r\n<release-date>\t15/07/2019\r\n<path> " + path + "\r\n";
}

TEST_F(UpdateIndexTest, TheFirstEntryBecomesTheNewest) {
  // The value \" 30 x\" reads as 30, and the later entry with the same version does not displace
  // it. Its path loses the part before the first separator, so \"ftp\" is gone from ROMPath.
  const UpdateIndex index =
      AnalyzeIdx(Entry("10", "/a/10.zip") + Entry(" 30 x", "ftp\\pub\\y\\30.zip") +
                 Entry("30", "/a/again.zip") + Entry("20", "/a/20.zip"));
  const UpdateIndexEntry newest = index.summary();
  EXPECT_EQ(index.entries.size(), 4u);
  EXPECT_EQ(std::tie(newest.Version, newest.ROMPath, newest.Name),
            std::tuple(30u, u"\\pub\\y", u"30.zip"));
  EXPECT_EQ(std::tie(newest.day, newest.month, newest.year), std::tuple(15, 7, 19));
  EXPECT_EQ(DownloadPathOf(newest), "/pub/y/30.zip");
}

TEST_F(UpdateIndexTest, OnlyCompleteEntriesCount) {
  const std::string old = Entry("10", "/10.zip");
  std::string twenty;
  for (int i = 0; i < 20; ++i) twenty += old;
  // The incomplete entries carry 9999, which would win if they were counted. With no complete
  // entry the summary holds 315 and an empty name. A date that is no date does not spoil an entry,
  // nor do bare line feeds. After twenty entries the next is ignored, so 11 loses to 10 in the
  // last row.
  const std::tuple<std::string, uint64_t, std::u16string> indexes[] = {
      {"", 315, u""},
      {"<version>9999\r\n<path>/x.zip\r\n", 315, u""},
      {old + "<version>9999\r\n<release-date>1/1/2020", 10, u"10.zip"},
      {"<version>9999\r\n" + old, 10, u"10.zip"},
      {Entry("9999", "no separator") + Entry("10", "\\10.zip"), 10, u"10.zip"},
      {old + Entry("9999", "/folder/"), 10, u"10.zip"},
      {old + Entry("9", "\\9.zip"), 10, u"10.zip"},
      {"<version>11\n<release-date>today\n<path>/11.zip", 11, u"11.zip"},
      {twenty + Entry("11", "/11.zip"), 10, u"10.zip"},
  };
  for (const auto& [text, version, name] : indexes) {
    const UpdateIndexEntry newest = AnalyzeIdx(text).summary();
    EXPECT_EQ(newest.Version, version) << text;
    EXPECT_EQ(newest.Name, name) << text;
  }
}

TEST_F(UpdateIndexTest, ADownloadPathIsShortAndOneWord) {
  EXPECT_TRUE(DownloadPathOf({.Name = std::u16string(98, u'n')}));
  EXPECT_FALSE(DownloadPathOf({.Name = std::u16string(99, u'n')}));
  EXPECT_FALSE(DownloadPathOf({.Name = u"a\tb"}));
}

TEST_F(UsbCopyTest, OnlyAFileThatACopyWroteIsReplacedEvenWhereAStickTakesAnothersPlace) {
  const std::u16string name = u"\\KR7.CAP";
  // The drives differ in the USB node of their device paths, and by that the copy must pick the
  // stick and leave the disk untouched.
  FakeDrive stick({kAcpiNode, kPciNode, kUsbNode});
  FakeDrive disk({kAcpiNode, kPciNode});
  stick.files[u"\\OWN.CAP"] = Wire("'own'");
  EXPECT_EQ(CopyFileToUSB(name, Wire("'first'")), EFI_SUCCESS);
  EXPECT_EQ(CopyFileToUSB(name, Wire("'second'")), EFI_SUCCESS);
  EXPECT_EQ(stick.files[name], Wire("'second'"));
  EXPECT_TRUE(disk.files.empty());
  EXPECT_EQ(CopyFileToUSB(u"\\OWN.CAP", Wire("'new'")), EFI_ACCESS_DENIED);

  // The stick is pulled, and another in its port, on a handle at the same address, holds a file of
  // that name of its own.
  stick.files = {{name, Wire("'theirs'")}};
  // The record of changes goes with the old files, so the new stick looks as if nothing had ever
  // been written to it.
  stick.modified.clear();
  EXPECT_EQ(CopyFileToUSB(name, Wire("'third'")), EFI_ACCESS_DENIED);
  EXPECT_EQ(stick.files[name], Wire("'theirs'"));
  // A file that already holds exactly the bytes to be copied counts as success, even though no
  // copy put it there.
  stick.files[name] = Wire("'third'");
  EXPECT_EQ(CopyFileToUSB(name, Wire("'third'")), EFI_SUCCESS);
}

}  // namespace
}  // namespace orvo::test
