#include "core/hooks/hooks.h"

#include "core/input/key_actions.h"
#include "resources/hook_table.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using HooksTest = FirmwareTest;

ModuleState<std::string> g_calls;

template <char kName, bool kResult = false>
bool Note() {
  *g_calls += kName;
  return kResult;
}

void Fallback() { Note<'!'>(); }

KeyAction Meddle(KeyData key) {
  key.character = u'7';
  return MapKeyToAction(key);
}

constexpr HookEntry kTable[] = {
    kOn<HOOK_CHECK_POST_PASSWORD, Note<'p', true>, Note<'q'>>,
    kOn<HOOK_MAP_KEY_ACTION, Meddle, MapKeyToAction>,
    kOn<HOOK_BEFORE_RESET, Note<'c'>, Note<'a'>, Note<'b'>, Note<'a'>>,
    kOn<HOOK_VALUES_SAVED>,
};

TEST_F(HooksTest, HandlersRunInTableOrderAndTheDefaultOnlyForAnAbsentHook) {
  BindHookTable(kTable);
  CallHook(HOOK_BEFORE_RESET, Fallback);
  CallHook(HOOK_VALUES_SAVED, Fallback);
  EXPECT_EQ(*g_calls, "caba");
  CallHook(HOOK_BEFORE_SETUP, Fallback);
  EXPECT_EQ(*g_calls, "caba!");
}

TEST_F(HooksTest, ResultsAreCombinedByEachHooksRule) {
  BindHookTable(kTable);
  EXPECT_TRUE(HookCheckPostPassword(nullptr));
  EXPECT_EQ(*g_calls, "pq");
  EXPECT_EQ(HookMapKeyAction(Key(u'\r')), KeyAction::kEnter);
  BindHookTable({});
  EXPECT_EQ(CallHookWithRecord(HOOK_MAP_KEY_ACTION, nullptr, Key(u'\r')), KeyAction::kNone);
}

TEST_F(HooksTest, TheDriversTableListsEveryHookOnce) {
  uint32_t id = HOOK_DRAW_POST_LOGO.id;
  for (const HookEntry& entry : HookTable()) EXPECT_EQ(entry.id, id++);
  EXPECT_EQ(HookTable().back().id, HOOK_SPARE_27.id);
}

}  // namespace
}  // namespace orvo::test
