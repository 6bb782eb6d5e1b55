#include "core/boot/boot_entries.h"
#include "platform/protocols/boot_flow.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

using EnumerationTest = BootTest;

TEST_F(EnumerationTest, RepairsTheOrdersOnceAndThenLeavesThemAlone) {
  SetBootOption(7, kHidden);
  SetBootOption(8, kHidden);
  SetBootOption(1);
  SetBootOption(2, kInactive);
  SetBootOption(3);
  SetBootOption(4);
  SetOrder(kBootOrder, {8, 3, 7, 2, 1, 3, 9});
  SetDriverOption(1, kInactive);
  SetDriverOption(2);
  Post();

  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{3, 1, 4, 2, 8, 7}));
  EXPECT_EQ(Cached(var::kBootOrder), (Numbers{3, 1, 4, kMark, 8, 7}));
  EXPECT_EQ(OrderIn(kDriverOrder), (Numbers{2, 1}));
  EXPECT_EQ(firmware.variables.Get<uint16_t>(kBootManager), 6);
  EXPECT_EQ(firmware.variables.Get<uint16_t>(kDriverManager), 2);

  Reboot();
  EXPECT_EQ(firmware.variables.non_volatile_writes(), 0);
}

TEST_F(EnumerationTest, SkipsWhatIsNoGlobalLoadOption) {
  const Bytes good = LoadOptionBytes({kActive, u"Good", ProgramPath(1)});
  const auto set = [this](const char16_t* name, ByteView value) {
    firmware.variables.Set({name, EFI_GLOBAL_VARIABLE}, kStoredRuntime, value);
  };
  Bytes empty_node = good;
  empty_node[18] = 0;
  set(u"Boot0001", ByteView(good).first(9));
  set(u"Boot0002", ByteView(good).first(good.size() - 1));
  set(u"Boot0003", empty_node);
  set(u"Boot000G", good);
  set(u"Boot00040", good);
  firmware.variables.Set({u"Boot0005", BOOT_MANAGER_GUID}, kStoredRuntime, good);
  set(u"boot00aa", good);
  set(u"boot00bb", good);
  SetBootOption(0xBB);
  set(u"BOOT00BB", good);
  Post();

  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{0xAA, 0xBB}));
  EXPECT_EQ(FindBootOption(0xBB)->description, u"Boot00BB");
}

TEST_F(EnumerationTest, WithoutOptionsTheOrderGoesFromStoreAndCache) {
  SetOrder(kBootOrder, {1});
  ReloadVariable(var::kBootOrder);
  EnumerateLoadOptions();
  EXPECT_FALSE(firmware.variables.Has(kBootOrder));
  EXPECT_EQ(Cached(var::kBootOrder), Numbers());
  EXPECT_EQ(firmware.variables.Get<uint16_t>(kBootNowCount), 0);
}

TEST_F(EnumerationTest, TheMarkIsANumberThatNoOptionHas) {
  SetBootOption(0xFFFE);
  SetBootOption(0xFFFF, kInactive);
  Post();
  EXPECT_EQ(Cached(var::kBootOrder), (Numbers{0xFFFE, 0xFFFD}));
}

TEST_F(EnumerationTest, AFastBootReadsOneOptionUntilAllAreNeeded) {
  SetBootOption(1);
  SetBootOption(2);
  SetOrder(kBootOrder, {2, 9});
  WriteBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
  Post();
  EXPECT_EQ(CountBootEntries(), 1);
  EXPECT_EQ(GetBootEntryName(0), u"Boot0002");
  EXPECT_EQ(OrderIn(kBootOrder), (Numbers{2, 9}));

  CompleteLoadOptions();
  EXPECT_EQ(Cached(var::kBootOrder), (Numbers{2, 1}));
}

}  // namespace
}  // namespace orvo::test
