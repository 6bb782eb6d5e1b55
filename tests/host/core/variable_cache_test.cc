#include "core/variables/variable_cache.h"

#include "core/boot/commit.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/languages.h"
#include "core/variables/question_values.h"
#include "core/variables/variable_storage.h"
#include "platform/uefi/global_variables.h"
#include "tests/host/core/small_board.forms.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const Bytes kTwelve = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

class VariableCacheTest : public FirmwareTest {
 protected:
  VariableCacheTest() { Bind(BoardSetupData()); }

  static void Bind(ByteView setup_data) {
    EXPECT_EQ(LoadSetupDataBlob(setup_data), EFI_SUCCESS);
    BindSetupDataBlob();
  }

  static VariableName NameOf(VariableIndex index) { return GetVariableByIndex(index)->Name(); }
  static Bytes Cached(VariableIndex index) { return ToBytes(CachedBytes(index)); }

  void StoreAndLoad(VariableIndex index, ByteView value) {
    firmware.variables.Set(NameOf(index), kStoredRuntime, value);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  }
};

TEST_F(VariableCacheTest, AChangeReachesStorageOnlyWhenItIsStoredAndOutlivesAReset) {
  firmware.variables.Set(NameOf(var::kSetup), kStoredBootOnly, kTwelve);
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kSetup, 2), 3);
  ASSERT_EQ(WriteCachedValue(var::kSetup, 2, Bytes{99}), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Value(NameOf(var::kSetup)), kTwelve);

  ASSERT_EQ(WriteVariableByIndex(var::kSetup, CachedBytes(var::kSetup)), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Attributes(NameOf(var::kSetup)), kStoredBootOnly);
  firmware.Restart();
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kSetup, 2), 99);
}

TEST_F(VariableCacheTest, ReadsBeyondTheEntryGiveZerosAndWritesMakeItGrow) {
  StoreAndLoad(var::kSetup, kTwelve);
  EXPECT_EQ(ReadCachedValue<uint32_t>(var::kSetup, 10), 0x0C0B);
  EXPECT_EQ(ReadCachedValue<uint32_t>(var::kSetup, 12), 0);
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kPasswords), std::nullopt);
  EXPECT_EQ(ReadCachedValue<uint8_t>(1000), std::nullopt);

  EXPECT_EQ(WriteCachedValue(var::kSetup, SIZE_MAX, Bytes{1, 2}), EFI_INVALID_PARAMETER);
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_TRUE(Failed(WriteCachedValue(var::kSetup, 14, Bytes{1})));
  EXPECT_EQ(Cached(var::kSetup), kTwelve);
  EXPECT_EQ(WriteCachedValue(var::kSetup, 14, CachedBytes(var::kSetup).first(2)), EFI_SUCCESS);
  EXPECT_THAT(Cached(var::kSetup), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 1, 2));
}

TEST_F(VariableCacheTest, TheDefaultsFillGapsAndAnswerWhenThereIsNoCache) {
  StoreAndLoad(var::kSetup, kTwelve);
  FreeVariableCache();
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kSetup), std::nullopt);
  EXPECT_FALSE(CopyCachedVariable(var::kSetup));

  VariableCache& defaults = Caches().standard_defaults;
  defaults.resize(Tables().variables.size());
  defaults[var::kSetup] = Buffer::CopyOf(Bytes{50});
  defaults[var::kPasswords] = Buffer::CopyOf(Bytes{60});
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kSetup), 50);
  ASSERT_EQ(LoadVariableCache(&defaults), EFI_SUCCESS);
  EXPECT_EQ(Cached(var::kSetup), kTwelve);
  EXPECT_THAT(Cached(var::kPasswords), ElementsAre(60));
}

TEST_F(VariableCacheTest, AVariableThatCannotBeReadIsNotReplacedByItsDefault) {
  VariableCache defaults(Tables().variables.size());
  defaults[var::kSetup] = Buffer::CopyOf(Bytes{50});
  firmware.variables.Set(NameOf(var::kSetup), kStoredRuntime, kTwelve);
  for (size_t nth = 1; nth == 1 || firmware.faults.struck(); ++nth) {
    firmware.faults.Clear();
    firmware.faults.FailNth(Service::kAllocatePool, nth, EFI_OUT_OF_RESOURCES);
    if (!Failed(LoadVariableCache(&defaults))) {
      EXPECT_THAT(Cached(var::kSetup), testing::AnyOf(kTwelve, IsEmpty())) << nth;
    }
  }

  // Nor is one that exists but fails to be read; the others are loaded all the same.
  firmware.faults.Clear();
  defaults[var::kPasswords] = Buffer::CopyOf(Bytes{60});
  firmware.variables.Set(NameOf(var::kPasswords), kStoredBootOnly, Bytes{1, 2});
  firmware.variables.Break(NameOf(var::kPasswords));
  EXPECT_EQ(LoadVariableCache(&defaults), EFI_SUCCESS);
  EXPECT_THAT(Cached(var::kPasswords), IsEmpty());
  EXPECT_EQ(Cached(var::kSetup), kTwelve);
}

TEST_F(VariableCacheTest, AnEditOfAVariableThatWasNotReadNeverReachesIt) {
  const VariableName setup = NameOf(var::kSetup);
  Bytes edited = kTwelve;
  edited[3] = 99;
  // A pool that fails for a moment: the edit reads the variable again, and keeps its bytes.
  for (size_t nth = 1; nth == 1 || firmware.faults.struck(); ++nth) {
    firmware.faults.Clear();
    firmware.variables.Set(setup, kStoredRuntime, kTwelve);
    firmware.faults.FailNth(Service::kAllocatePool, nth, EFI_OUT_OF_RESOURCES);
    const EFI_STATUS loaded = LoadVariableCache();
    firmware.faults.Clear();
    if (Failed(loaded)) continue;
    EXPECT_EQ(WriteCachedValue(var::kSetup, 3, Bytes{99}), EFI_SUCCESS) << nth;
    CommitChangedVariables();
    EXPECT_EQ(firmware.variables.Value(setup), edited) << nth;
  }

  // A store that keeps failing: the questions cannot change it, and a save leaves it alone.
  firmware.variables.Set(setup, kStoredRuntime, kTwelve);
  firmware.variables.Break(setup);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  EXPECT_TRUE(IsUnreadVariable(var::kSetup));
  EXPECT_FALSE(IsUnreadVariable(var::kPasswords));
  EXPECT_EQ(WriteCachedValue(var::kSetup, 3, Bytes{99}), EFI_ACCESS_DENIED);
  firmware.variables.ClearWrites();
  CommitChangedVariables();
  EXPECT_EQ(firmware.variables.WritesTo(setup), 0);
  EXPECT_EQ(firmware.variables.Value(setup), kTwelve);
}

TEST_F(VariableCacheTest, InSetupTheSnapshotStandsUntilTheCacheIsLoadedAgain) {
  StoreAndLoad(var::kSetup, kTwelve);
  Engine().PostState = PostState::kInSetup;
  firmware.variables.Set(NameOf(var::kSetup), kStoredRuntime, Bytes{7});
  VariableCache stored;
  ASSERT_EQ(ReadVariableSnapshot(stored), EFI_SUCCESS);
  EXPECT_EQ(ToBytes(stored[var::kSetup].view()), kTwelve);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  EXPECT_THAT(Cached(var::kSetup), ElementsAre(7));
}

TEST_F(VariableCacheTest, ARefusedWriteKeepsTheEdit) {
  StoreAndLoad(var::kSetup, kTwelve);
  WriteCachedValue(var::kSetup, 0, Bytes{99});
  firmware.variables.Protect(NameOf(var::kSetup));
  EXPECT_EQ(WriteVariableByIndex(var::kSetup, CachedBytes(var::kSetup)), EFI_WRITE_PROTECTED);
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kSetup), 99);
}

TEST_F(VariableCacheTest, SomeVariablesNeverReachStorage) {
  using namespace small_board_forms::variable;
  Bind(small_board_forms::kSetupData);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  WriteCachedValue(kScratch, 0, Bytes{5});
  EXPECT_EQ(WriteVariableByIndex(kScratch, CachedBytes(kScratch)), EFI_SUCCESS);
  EXPECT_EQ(WriteVariableByIndex(kFixed, Bytes{6}), EFI_SUCCESS);
  EXPECT_THAT(firmware.variables.writes(), IsEmpty());
  EXPECT_THAT(ToBytes(ReadVariableByIndex(kScratch).view()), ElementsAre(5));
}

ModuleState<int> g_changes;
void CountChange() { ++*g_changes; }

TEST_F(VariableCacheTest, OnlySettingsCountAsChanges) {
  static constexpr HookEntry kTable[] = {kOn<HOOK_VALUE_CHANGED, CountChange>};
  BindHookTable(kTable);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
  WriteCachedValue(var::kDeleteBootOption, 0, Bytes{1});
  WriteConvertedValue(var::kPasswords, 0, Bytes{1});
  EXPECT_FALSE(Engine().ValuesChanged);
  WriteCachedValue(var::kPasswords, 0, Bytes{2});
  EXPECT_TRUE(Engine().ValuesChanged);
  EXPECT_EQ(*g_changes, 1);
}

TEST_F(VariableCacheTest, TheLanguageIsAnIndexToQuestionsAndIsStoredAtOnceAsItsCode) {
  firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, BytesOf("en-US;e;zh-Hans;ko"));
  LoadLanguageList();
  StoreAndLoad(var::kLanguage, BytesOf("zh-Hans"));
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kLanguage), 2);
  EXPECT_EQ(ReadCachedValue<uint8_t>(var::kLanguage), 2);

  EXPECT_EQ(WriteCachedValue(var::kLanguage, 0, Bytes{4, 0}), EFI_INVALID_PARAMETER);
  EXPECT_THAT(firmware.variables.writes(), IsEmpty());
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kLanguage), 2);

  EXPECT_EQ(WriteCachedValue(var::kLanguage, 0, Bytes{3, 0}), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Value(kPlatformLang), ToBytes(BytesOf("ko")));
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kLanguage), 3);
}

}  // namespace
}  // namespace orvo::test
