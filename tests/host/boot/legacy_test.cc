#include "core/boot/bbs_questions.h"
#include "core/boot/boot_entries.h"
#include "core/boot/commit.h"
#include "core/boot/deletion.h"
#include "core/boot/device_names.h"
#include "core/boot/launch.h"
#include "core/boot/legacy_order.h"
#include "core/strings/hii_strings.h"
#include "forms/questions/option_lists.h"
#include "platform/protocols/board_notices.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

using Groups = std::vector<Numbers>;

constexpr uint16_t kOff = kLegacyDisabledMark;
constexpr uint16_t kNever = BBS_DO_NOT_BOOT_FROM;
constexpr uint16_t kUnset = BBS_UNPRIORITIZED_ENTRY;

// Option 1 is the DVD drive 0, option 2 the disks 1 to 3, option 3 a program.
class LegacyTest : public BootTest {
 protected:
  LegacyTest() {
    SetLegacyOption(1, BBS_CDROM);
    SetLegacyOption(2, BBS_HARDDISK);
    SetBootOption(3);
    SetOrder(kBootOrder, {1, 2, 3});
    SetLegacyGroups({{BBS_CDROM, {0}}, {BBS_HARDDISK, {3, 1, 2}}});
  }

  Groups Stored() { return GroupEntries(firmware.variables.Value(kLegacyDevOrder)); }
  static Groups CachedGroups() { return GroupEntries(CachedBytes(var::kLegacyDevOrder)); }

  void ListAsDisabled(uint8_t device) {
    firmware.variables.Set(kDisabledDevs, kStoredBootOnly,
                           FakeLegacyBios::PathOfDevice(device).view().bytes());
  }

  // A row of the disks' form, as the setup makes it.
  static ControlRecord DiskRow(uint16_t place) {
    SelectBbsOption(1);
    ControlRecord row{.hii_handle = OwnPackage(), .value_offset = static_cast<uint16_t>(2 * place)};
    BuildBbsPriorityOptions(row);
    return row;
  }

  static EFI_STATUS ChooseDisk(uint16_t place, uint16_t choice) {
    return WriteCachedValue(var::kLegacyDevOrder, DiskRow(place).value_offset, BytesOf(choice));
  }

  FakeLegacyBios bios{{BBS_CDROM, BBS_HARDDISK, BBS_HARDDISK, BBS_HARDDISK, BBS_EMBED_NETWORK}};
};

TEST_F(LegacyTest, GroupsFollowTheirOptionsAndOnlyListedDevicesStayDisabled) {
  SetLegacyOption(4, BBS_EMBED_NETWORK);
  SetLegacyOption(5, BBS_FLOPPY);
  SetOrder(kBootOrder, {5, 2, 3, 4, 1});
  SetLegacyGroups({{BBS_USB, {1}},
                   {BBS_CDROM, {0}},
                   {BBS_EMBED_NETWORK, {kOff | 4}},
                   {BBS_HARDDISK, {kOff | 3, 77, kOff | 1, 2, 2}}});
  ListAsDisabled(3);
  bios.table[4].DeviceHandle = nullptr;
  Post();

  EXPECT_EQ(Stored(), (Groups{{1, 2, kOff | 3}, {4}, {0}}));
  EXPECT_EQ(CachedGroups(), (Groups{{1, 2, kMark}, {4}, {0}}));
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 3, 4, 1}));
  // Without a group, option 5 leaves only the boot order.
  EXPECT_NE(FindBootOption(5), nullptr);
  EXPECT_TRUE(firmware.variables.Has({u"Boot0005", EFI_GLOBAL_VARIABLE}));
  EXPECT_EQ(firmware.variables.Get<uint16_t>(kLegacyDev), 3);
  EXPECT_EQ(firmware.variables.Get<uint16_t>(kBootNowCount), 6);
  EXPECT_EQ(GetBootEntryName(3), u"USB 3 HDD");
  EXPECT_TRUE(IsBootEntryDisabled(3));
  EXPECT_FALSE(IsBootEntryDisabled(2));

  CommitChangedVariables();
  Reboot();
  EXPECT_EQ(firmware.variables.non_volatile_writes(),
            firmware.variables.WritesTo(kSetupUpdateCount));
}

// A real-mode pointer reaches almost 64 KiB past the first megabyte, where the Legacy BIOS is not,
// or into the first page, which a firmware that catches null pointers keeps unmapped.
TEST_F(LegacyTest, ADescriptionOutsideTheLegacyBiosIsNotRead) {
  Post();
  const std::u16string name(GetBootEntryName(2).value());
  const struct {
    uint16_t segment;
    uint16_t offset;
  } kOutside[] = {{0xFFFF, 0xFFF0}, {0, 1}, {0, 0xFFF}, {0xFF, 0xF}};
  for (const auto [segment, offset] : kOutside) {
    for (BBS_TABLE& device : bios.table) {
      device.DescStringSegment = segment;
      device.DescStringOffset = offset;
    }
    Post();
    EXPECT_EQ(GetBootEntryName(2), name) << segment << ":" << offset;
  }
}

TEST_F(LegacyTest, OfTwoGroupsOfOneTypeAnOptionGetsThatOfItsDevice) {
  SetLegacyOption(1, BBS_HARDDISK);
  SetLegacyOption(2, BBS_HARDDISK, 2);
  SetLegacyGroups({{BBS_HARDDISK, {1, 2}}, {BBS_HARDDISK, {3}}});
  Post();
  EXPECT_EQ(Stored(), (Groups{{3}, {1, 2}}));
}

// The disks that options 1 and 2 name are held by two groups, or named by option 4 as well, which
// is not in the boot order. Each boot must leave the groups and the order as it found them.
TEST_F(LegacyTest, WhereADeviceIsHeldOrNamedTwiceEachOptionKeepsTheGroupInItsPlace) {
  const struct {
    uint8_t named_by_1;
    uint8_t named_by_2;
    std::optional<uint8_t> named_by_4;
    std::vector<LegacyDevOrderGroup> groups;
  } cases[] = {{3, 1, {}, {{BBS_HARDDISK, {1}}, {BBS_HARDDISK, {kOff | 1}}}},
               {1, 2, 1, {{BBS_HARDDISK, {1}}, {BBS_HARDDISK, {2, 1}}}}};
  for (const auto& [named_by_1, named_by_2, named_by_4, groups] : cases) {
    SetLegacyOption(1, BBS_HARDDISK, named_by_1);
    SetLegacyOption(2, BBS_HARDDISK, named_by_2);
    if (named_by_4) SetLegacyOption(4, BBS_HARDDISK, named_by_4);
    SetOrder(kBootOrder, {1, 2, 3});
    SetLegacyGroups(groups);
    ListAsDisabled(1);
    const Groups stored = GroupEntries(LegacyGroupsBytes(groups));
    for (int boot = 0; boot < 2; ++boot) {
      Reboot();
      EXPECT_EQ(Stored(), stored) << int{named_by_1};
      EXPECT_EQ(OrderIn(kBootOrder), (Numbers{1, 2, 3}));
    }
  }
}

TEST_F(LegacyTest, AGroupThatRunsPastTheEndIsNeitherUsedNorCutOff) {
  Bytes value = firmware.variables.Value(kLegacyDevOrder);
  value.pop_back();
  firmware.variables.Set(kLegacyDevOrder, kStoredRuntime, value);
  Post();
  CommitChangedVariables();
  EXPECT_EQ(firmware.variables.Value(kLegacyDevOrder), value);
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{1, 2, 3}));
  EXPECT_FALSE(IsFirstLegacyDeviceEnabled(*FindBootOption(2)));
}

TEST_F(LegacyTest, PrioritiesFollowWhatIsBooted) {
  SetLegacyGroups({{BBS_CDROM, {0}}, {BBS_HARDDISK, {3, 1, kOff | 2}}});
  ListAsDisabled(2);
  bios.table[4].BootPriority = BBS_IGNORE_ENTRY;
  Post();

  BootOptionByNumber(1, Numbers{1, 3, 2});
  BootOptionByNumber(1, Numbers{1});
  BootOptionByNumber(2);
  EXPECT_EQ(BootNowByIndex(2), EFI_NO_MEDIA);
  // The board gives a group as many tries as it has devices.
  const Numbers disks = {kUnset, 1, kNever, 0, BBS_IGNORE_ENTRY};
  const Numbers chosen = {1, 0, kNever, 2, BBS_IGNORE_ENTRY};
  EXPECT_EQ(bios.boots, (Groups{{0, 2, kNever, 1, BBS_IGNORE_ENTRY},
                                {0, kUnset, kNever, kUnset, BBS_IGNORE_ENTRY},
                                disks,
                                disks,
                                disks,
                                chosen,
                                chosen,
                                chosen}));
}

TEST_F(LegacyTest, QuestionsSwapDisableAndEnableDevices) {
  Post();
  const auto expect = [](uint16_t place, uint16_t choice, const Numbers& disks) {
    EXPECT_EQ(ChooseDisk(place, choice), EFI_SUCCESS);
    EXPECT_EQ(CachedGroups(), (Groups{{0}, disks}));
  };
  expect(0, 2, {2, 1, 3});
  EXPECT_EQ(GetOptionDisplayName(*FindBootOption(2)), u"USB 2 HDD");
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kLegacyDeviceCount), 3);
  expect(0, kMark, {1, 3, kMark});
  EXPECT_EQ(NextBbsPriorityEntry(DiskRow(0).value_offset, Neighbour::kAbove), 1);
  EXPECT_EQ(NextBbsPriorityEntry(DiskRow(0).value_offset, Neighbour::kBelow), 3);
  EXPECT_EQ(NextBbsPriorityEntry(DiskRow(1).value_offset, Neighbour::kBelow), 3);
  expect(2, 1, {3, 1, kMark});
  expect(2, 2, {3, 1, 2});

  EXPECT_EQ(ChooseDisk(3, 1), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ChooseDisk(0, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(CachedGroups(), (Groups{{0}, {3, 1, 2}}));
  for (int i = 0; i < 3; ++i) ChooseDisk(0, kMark);
  EXPECT_EQ(GetOptionDisplayName(*FindBootOption(2)), u"Disabled in BBS Order");
  EXPECT_FALSE(IsFirstLegacyDeviceEnabled(*FindBootOption(2)));
}

TEST_F(LegacyTest, ASaveReordersTheGroupsAndADisabledDeviceStaysSo) {
  Post();
  ChooseDisk(0, kMark);
  Choose(var::kBootOrder, 0, 2);
  EXPECT_EQ(DeleteBootOption(2), EFI_SUCCESS);
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  EXPECT_EQ(CachedGroups(), (Groups{{1, 2, kMark}, {0}}));

  ChooseDisk(0, 2);
  EXPECT_EQ(CommitChangedVariables(), EFI_SUCCESS);
  Reboot();
  EXPECT_EQ(Stored(), (Groups{{2, 1, kOff | 3}, {0}}));
}

TEST_F(LegacyTest, ABootOrderWithUnknownOrMissingNumbersCutsNoGroup) {
  Post();
  SetOrder(kBootOrder, {9, 2, 2});
  EXPECT_EQ(SaveBootOrderChanges(), EFI_SUCCESS);
  EXPECT_EQ(Stored(), (Groups{{3, 1, 2}, {0}}));
}

TEST_F(LegacyTest, DefaultsFindTheirGroupsAndCannotChangeTheirDevices) {
  Post();
  ChooseDisk(0, kMark);
  const LegacyDevOrderGroup image[] = {{BBS_HARDDISK, {4}}, {BBS_HARDDISK, {2, 4, 3}}};
  EXPECT_EQ(SortLegacyDevOrderByBootOrder(Caches().edited[var::kLegacyDevOrder],
                                          LegacyGroupsBytes(image)),
            EFI_SUCCESS);
  EXPECT_EQ(CachedGroups(), (Groups{{0}, {2, 3, 1}}));
}

}  // namespace
}  // namespace orvo::test
