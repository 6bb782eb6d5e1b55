#include "forms/conditions/conditions.h"

#include "core/engine/engine_state.h"
#include "core/variables/question_values.h"
#include "forms/actions/form_actions.h"
#include "forms/conditions/condition_tests.h"
#include "forms/questions/accessors.h"
#include "forms/questions/options.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/forms/expressions.forms.h"
#include "tests/host/forms/forms_test.h"

namespace orvo::test {
namespace {

using enum ConditionState;

class ConditionsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    handle = Publish(expressions_forms::kPackageList);
  }

  static ConditionState State(std::u16string_view prompt) {
    return EvaluateControlCondition(Control(prompt));
  }

  // The texts of the form that are not in this state.
  std::vector<std::string> RowsOtherThan(ConditionState state, EFI_FORM_ID form) {
    std::vector<std::string> rows;
    for (const ControlRecord* row :
         FindPageByFormsetAndForm(expressions_forms::kFormsetGuid, form)->controls) {
      if (row->type == ControlType::kText && EvaluateControlCondition(*row) != state) {
        rows.push_back(ToUtf8(TextOf(handle, row->prompt)));
      }
    }
    return rows;
  }

  EFI_HII_HANDLE handle = nullptr;
};

TEST_F(ConditionsTest, ExpressionsComputeWithoutAddingStrings) {
  const EFI_STRING_ID before = NextStringId(handle);
  EXPECT_THAT(RowsOtherThan(kSuppressed, expressions_forms::form::kHolding), IsEmpty());
  EXPECT_THAT(RowsOtherThan(kShown, expressions_forms::form::kFailing), IsEmpty());
  EXPECT_EQ(NextStringId(handle), before);
}

TEST_F(ConditionsTest, RowsAndOptionsFollowQuestionsOnOtherForms) {
  EXPECT_EQ(State(u"Address"), kShown);
  EXPECT_EQ(GetQuestionOptions(Control(u"Mode")).options.size(), 3);
  Set(u"Enabled", 0);
  EXPECT_EQ(State(u"Address"), kGrayedOut);
  EXPECT_EQ(GetQuestionOptions(Control(u"Mode")).options.size(), 2);
  Set(u"Mode", 0);
  EXPECT_EQ(State(u"Address"), kSuppressed);
  EXPECT_EQ(State(u"Grey"), kGrayedOut);
}

TEST_F(ConditionsTest, AnAccessLevelReplacesTheCondition) {
  ControlRecord control = Control(u"disabled");
  const auto state = [&control](uint32_t level, Access user) {
    control.flags.access_level = level;
    Engine().AccessLevel = user;
    return EvaluateControlCondition(control);
  };
  EXPECT_EQ(state(1, Access::kUser), kShown);
  EXPECT_EQ(state(2, Access::kUser), kGrayedOut);
  EXPECT_EQ(state(3, Access::kUser), kSuppressed);
  EXPECT_EQ(state(3, Access::kAdministrator), kShown);
}

TEST_F(ConditionsTest, ChecksTellWhyTheyFire) {
  const PageRecord& page = PageOf(u"Name");
  EXPECT_FALSE(CheckInconsistentConditions(page));
  Type(u"Name", u"");
  EXPECT_FALSE(CheckInconsistentConditions(page));
  Type(u"Name", u"ab");
  EXPECT_TRUE(CheckInconsistentConditions(page));
  EXPECT_FALSE(CheckNoSubmitConditions());

  Set(u"Five", 6);
  EXPECT_TRUE(CheckNoSubmitConditions());
  EXPECT_THAT(boxes, ElementsAre("Inconsistency error: Too short.", "Submit error: Six."));
}

TEST_F(FormsTest, AHiddenQuestionTakesNoPartInTheChecks) {
  Set(u"Floor", 200);  // Above the limit, whose check now fires while the limit is in sight.
  EXPECT_TRUE(CheckNoSubmitConditions());
  Set(u"Mode", 0);
  boxes.clear();
  EXPECT_FALSE(CheckNoSubmitConditions());
  EXPECT_FALSE(CheckInconsistentConditions(PageOf(u"Limit")));
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(ConditionsTest, AMappedQuestionWritesAndReadsThroughItsExpressions) {
  Set(u"Tens", 9);
  State(u"Tens");
  EXPECT_EQ(Value(u"Tens"), 30);
}

TEST_F(ConditionsTest, AResetButtonAppliesItsStoreAndTheComputedDefaults) {
  const ControlRecord& reset = Control(u"Reset");
  EXPECT_EQ(ApplyDefaultStore(reset, reset.question_id), EFI_SUCCESS);
  EXPECT_EQ(Value(u"By store"), 8);
  EXPECT_EQ(Value(u"Computed"), 501);
}

TEST_F(FormsTest, TheBoardsTemplatesAreKnownByTheirTestsAndTheirRowsByElement) {
  Publish(refboard::board_forms::kPackageList);
  std::vector<const ControlRecord*> orders;
  ForEachControl([&orders](const ControlRecord& control) {
    if (control.variable == var::kBootOrder) orders.push_back(&control);
  });
  ASSERT_EQ(orders.size(), 1);
  const std::optional<ConditionTest> test = FindControlConditionTest(*orders[0]);
  ASSERT_TRUE(test);
  EXPECT_EQ(test->value, kTemplateTestValue);
  EXPECT_EQ(test->variable, var::kBootOptionCount);
  EXPECT_EQ(ConditionTestValue(Control(u"Fast Boot")), kNoTestValue);

  // A row goes when the list has shrunk to end before it.
  WriteCachedValue(var::kBootOptionCount, 0, BytesOf(uint16_t{2}));
  EXPECT_EQ(ConditionTestValue(CloneControlOpcodes(*orders[0], 1)), 1);
  EXPECT_EQ(EvaluateControlCondition(CloneControlOpcodes(*orders[0], 1)), kShown);
  EXPECT_EQ(EvaluateControlCondition(CloneControlOpcodes(*orders[0], 2)), kSuppressed);
}

}  // namespace
}  // namespace orvo::test
