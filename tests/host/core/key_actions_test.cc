#include "core/input/key_actions.h"

#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

TEST(KeyActionsTest, ModifiersDecideTheAction) {
  const std::pair<KeyData, KeyAction> cases[] = {
      {Key(u'\t'), KeyAction::kTab},
      {Key(u'\t', EFI_LEFT_SHIFT_PRESSED), KeyAction::kShiftTab},
      {Key(u'\t', EFI_RIGHT_SHIFT_PRESSED), KeyAction::kShiftTab},
      {Key(u'\t', EFI_LEFT_CONTROL_PRESSED), KeyAction::kNone},
      {Key(u'\r', EFI_LEFT_ALT_PRESSED), KeyAction::kNone},
      {Key(u'k'), KeyAction::kHelpUp},
      {Key(u'K', EFI_LEFT_SHIFT_PRESSED), KeyAction::kLetter},
      {Key(u'0'), KeyAction::kDigit},
      {Key(u'é'), KeyAction::kNone},
      {KeyData{.scan_code = SCAN_ESC}, KeyAction::kEscape},
  };
  for (const auto& each : cases)
    EXPECT_EQ(MapKeyToAction(each.first), each.second) << &each - cases;
}

TEST(KeyActionsTest, APatternTakesEitherKeyOfAPairButNothingMore) {
  constexpr uint32_t kPattern = kEitherControl | EFI_LEFT_ALT_PRESSED;
  EXPECT_TRUE(MatchShiftState(EFI_RIGHT_CONTROL_PRESSED | EFI_LEFT_ALT_PRESSED, kPattern));
  EXPECT_FALSE(MatchShiftState(EFI_RIGHT_CONTROL_PRESSED | EFI_RIGHT_ALT_PRESSED, kPattern));
  EXPECT_FALSE(MatchShiftState(EFI_LEFT_ALT_PRESSED, kPattern));
  EXPECT_FALSE(MatchShiftState(kPattern | EFI_MENU_KEY_PRESSED, kPattern));
}

}  // namespace
}  // namespace orvo::test
