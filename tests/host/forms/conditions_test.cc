/*
 * These tests evaluate the conditions that decide whether a row of a form is shown, grayed out or
 * suppressed, and the checks that can hold up leaving or submitting a form. Many expressions are
 * rows of a test form, so that the state of a row is the result of its expression. The values come
 * from the question cache, which tests change by prompt, from the access level in Engine(), and
 * from fake platform protocols for users and regular expressions. Further tests cover mapped
 * questions, computed defaults and rows made from a template.
 */
#include "forms/conditions/conditions.h"

#include "core/engine/engine_state.h"
#include "core/strings/text_tools.h"
#include "core/variables/question_values.h"
#include "forms/actions/form_actions.h"
#include "forms/conditions/condition_tests.h"
#include "forms/questions/accessors.h"
#include "forms/questions/options.h"
#include "platform/uefi/regular_expression.h"
#include "platform/uefi/user_manager.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/forms/expressions.forms.h"
#include "tests/host/forms/forms_test.h"
#include "tests/support/allocation_watch.h"

namespace orvo::test {
namespace {

using enum ConditionState;

class ConditionsTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // Comes after the base class has started the engine and its forms. The handle is kept for
    // reading the rows' texts and counting strings.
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
      // Rows of other types are passed over. A text in the wrong state is reported by its prompt,
      // so a failure names the expression.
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
  // A row is suppressed when its expression is true. So the rows of the first form must be gone,
  // and those of the second, whose expressions are false, must be in sight.
  EXPECT_THAT(RowsOtherThan(kSuppressed, expressions_forms::form::kHolding), IsEmpty());
  EXPECT_THAT(RowsOtherThan(kShown, expressions_forms::form::kFailing), IsEmpty());
  // Expressions work on texts as well, and what they compute on the way must not be left in the
  // package as new strings.
  EXPECT_EQ(NextStringId(handle), before);
}

TEST_F(ConditionsTest, RowsAndOptionsFollowQuestionsOnOtherForms) {
  EXPECT_EQ(State(u"Address"), kShown);
  EXPECT_EQ(GetQuestionOptions(Control(u"Mode")).options.size(), 3);
  // This question is on another form. Turning it off grays out Address and also takes one of the
  // three options from Mode.
  Set(u"Enabled", 0);
  EXPECT_EQ(State(u"Address"), kGrayedOut);
  EXPECT_EQ(GetQuestionOptions(Control(u"Mode")).options.size(), 2);
  Set(u"Mode", 0);
  // Enabled is still 0, so both conditions hold for Address now, and being suppressed outweighs
  // being grayed out.
  EXPECT_EQ(State(u"Address"), kSuppressed);
  EXPECT_EQ(State(u"Grey"), kGrayedOut);
}

constexpr EFI_GUID kAdministrator = Guid("85B75607-F7CE-471E-B7E4-2AEA5F7232EE");
constexpr EFI_GUID kPerl = Guid("63E60A51-497D-D427-C4A5-B8ABDC3AAEB6");

// Knows one syntax, in which "a.*" matches what starts with "a".
struct FakeMatcher : EFI_REGULAR_EXPRESSION_PROTOCOL {
  FakeMatcher() : EFI_REGULAR_EXPRESSION_PROTOCOL{Match, Info} {}

  static EFI_STATUS EFIAPI Match(Self*, const char16_t* text, const char16_t* pattern,
                                 const EFI_REGEX_SYNTAX_TYPE*, bool* matched,
                                 EFI_REGEX_CAPTURE** captures, size_t* count) {
    *matched = ViewOf(pattern) == u"a.*" && ViewOf(text).starts_with(u'a');
    // Ours to free.
    *captures = reinterpret_cast<EFI_REGEX_CAPTURE*>(
        Buffer::CopyOf(BytesOf(EFI_REGEX_CAPTURE{text, 1})).Release());
    *count = 1;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Info(Self*, size_t* size, EFI_REGEX_SYNTAX_TYPE* syntaxes) {
    // Has to be worked out before the size is overwritten. The caller may ask with too little room
    // first, learn the size, and ask again.
    const bool fits = *size >= sizeof(kPerl);
    *size = sizeof(kPerl);
    if (!fits) return EFI_BUFFER_TOO_SMALL;
    *syntaxes = kPerl;
    return EFI_SUCCESS;
  }
};

// One user, whose one access policy grants the setup permission that it is given.
struct FakeUsers : EFI_USER_MANAGER_PROTOCOL {
  // The remaining members stay null; the three set here are enough to find the user and walk
  // through what is known of him.
  FakeUsers() : EFI_USER_MANAGER_PROTOCOL{} {
    Current = CurrentUser;
    GetInfo = Info;
    GetNextInfo = NextInfo;
  }

  // The handle is opaque to the caller, so the address of a static object will do, as long as it
  // is not null.
  static EFI_STATUS EFIAPI CurrentUser(Self*, EFI_USER_PROFILE_HANDLE* user) {
    *user = &granted;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI NextInfo(Self*, EFI_USER_PROFILE_HANDLE, EFI_USER_INFO_HANDLE* info) {
    // A null handle starts the walk and gets the one record; coming back with that record's handle
    // ends it.
    if (*info != nullptr) return EFI_NOT_FOUND;
    *info = &granted;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI Info(Self*, EFI_USER_PROFILE_HANDLE, EFI_USER_INFO_HANDLE,
                                EFI_USER_INFO* info, size_t* size) {
    // The record as it lies in memory: a header of 24 bytes, an access entry of 8 and the
    // permission of 16. That makes the 48 in the header, and the 24 that the entry counts from its
    // own start.
    struct {
      EFI_USER_INFO header{.InfoType = EFI_USER_INFO_ACCESS_POLICY_RECORD, .InfoSize = 48};
      EFI_USER_INFO_ACCESS_CONTROL control{EFI_USER_INFO_ACCESS_SETUP, 24};
      EFI_GUID permission = granted;
    } record;
    const bool fits = *size >= sizeof(record);
    *size = sizeof(record);
    if (!fits) return EFI_BUFFER_TOO_SMALL;
    CopyBytes({reinterpret_cast<uint8_t*>(info), sizeof(record)}, BytesOf(record));
    return EFI_SUCCESS;
  }

  // Static because the protocol's functions are. The record is built on each call, so a test can
  // change the permission between two evaluations.
  static inline EFI_GUID granted = {};
};

TEST_F(ConditionsTest, SecurityAndMatch2AskThePlatformAndDoWithoutIt) {
  constexpr char16_t kSecurity[] = u"a user may do all when none signs on";
  constexpr char16_t kMatch[] = u"a syntax that no matcher knows";
  // With no user manager the security expression is true, and with no matcher the match is not.
  // The evaluation goes on in both cases.
  EXPECT_EQ(State(kSecurity), kSuppressed);
  EXPECT_EQ(State(kMatch), kShown);

  FakeMatcher matcher;
  firmware.protocols.Provide(&matcher);
  EXPECT_EQ(State(kMatch), kSuppressed);

  FakeUsers users;
  firmware.protocols.Provide(&users);
  // A user is signed on now, so the platform's answer counts: without the administrator's
  // permission the expression turns false.
  FakeUsers::granted = EFI_GUID{};
  EXPECT_EQ(State(kSecurity), kShown);
  FakeUsers::granted = kAdministrator;
  EXPECT_EQ(State(kSecurity), kSuppressed);
}

// Claims a list of syntaxes larger than the pool holds.
struct BoastfulMatcher : FakeMatcher {
  // Replaces the query for syntaxes alone; matching is inherited.
  BoastfulMatcher() { GetInfo = Boast; }

  // One entry more than the largest block of the pool, so the list can never be fetched.
  static EFI_STATUS EFIAPI Boast(Self*, size_t* size, EFI_REGEX_SYNTAX_TYPE*) {
    *size = Firmware().pool.block_limit + sizeof(EFI_REGEX_SYNTAX_TYPE);
    return EFI_BUFFER_TOO_SMALL;
  }
};

TEST_F(ConditionsTest, AMatchersWordOnItsSizeIsNotTakenForGranted) {
  BoastfulMatcher matcher;
  firmware.protocols.Provide(&matcher);
  // The row's state alone would not tell whether the claimed size had been tried, so the largest
  // allocation on the way is measured too.
  const size_t largest =
      LargestAllocationDuring([&] { EXPECT_EQ(State(u"a syntax that no matcher knows"), kShown); });
  EXPECT_LT(largest, firmware.pool.block_limit);
}

TEST_F(ConditionsTest, AnAccessLevelReplacesTheCondition) {
  // A copy, so that the levels set in it do not reach the control in the tables.
  ControlRecord control = Control(u"disabled");
  const auto state = [&control](uint32_t level, Access user) {
    control.flags.access_level = level;
    Engine().AccessLevel = user;
    return EvaluateControlCondition(control);
  };
  // For a user, level 1 shows the row, 2 grays it out and 3 hides it. The administrator sees it
  // even at 3. The row's own condition has no say in these results.
  EXPECT_EQ(state(1, Access::kUser), kShown);
  EXPECT_EQ(state(2, Access::kUser), kGrayedOut);
  EXPECT_EQ(state(3, Access::kUser), kSuppressed);
  EXPECT_EQ(state(3, Access::kAdministrator), kShown);
}

TEST_F(ConditionsTest, ChecksTellWhyTheyFire) {
  const PageRecord& page = PageOf(u"Name");
  EXPECT_FALSE(CheckInconsistentConditions(page));
  // An empty name passes, though it is shorter than the "ab" that is refused next.
  Type(u"Name", u"");
  EXPECT_FALSE(CheckInconsistentConditions(page));
  Type(u"Name", u"ab");
  EXPECT_TRUE(CheckInconsistentConditions(page));
  // The two kinds of check are separate: the short name does not count here, and the 6 below is
  // what makes this one fire.
  EXPECT_FALSE(CheckNoSubmitConditions());

  Set(u"Five", 6);
  EXPECT_TRUE(CheckNoSubmitConditions());
  EXPECT_THAT(boxes, ElementsAre("Inconsistency error: Too short.", "Submit error: Six."));
}

TEST_F(FormsTest, AHiddenQuestionTakesNoPartInTheChecks) {
  Set(u"Floor", 200);  // Above the limit, whose check now fires while the limit is in sight.
  EXPECT_TRUE(CheckNoSubmitConditions());
  // Hides Limit while Floor keeps its 200, so the visibility of the question is the one thing that
  // can silence the check.
  Set(u"Mode", 0);
  boxes.clear();
  EXPECT_FALSE(CheckNoSubmitConditions());
  EXPECT_FALSE(CheckInconsistentConditions(PageOf(u"Limit")));
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(ConditionsTest, AMappedQuestionWritesAndReadsThroughItsExpressions) {
  Set(u"Tens", 9);
  // Called for its effect, as the result is dropped. The 9 does not come back as it was set,
  // because writing and reading go through different expressions; the outcome is 30.
  State(u"Tens");
  EXPECT_EQ(Value(u"Tens"), 30);
}

TEST_F(ConditionsTest, AResetButtonAppliesItsStoreAndTheComputedDefaults) {
  const ControlRecord& reset = Control(u"Reset");
  // The button's own question id is passed along with it. One question then takes the default kept
  // for the store, and the other has its default worked out by an expression.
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
  // The board describes its boot order by a single control, the template from which the rows are
  // cloned.
  ASSERT_EQ(orders.size(), 1);
  const std::optional<ConditionTest> test = FindControlConditionTest(*orders[0]);
  ASSERT_TRUE(test);
  EXPECT_EQ(test->value, kTemplateTestValue);
  EXPECT_EQ(test->variable, var::kBootOptionCount);
  // A question without such a test must be told apart from a template, and gets a value of its
  // own.
  EXPECT_EQ(ConditionTestValue(Control(u"Fast Boot")), kNoTestValue);

  // A row goes when the list has shrunk to end before it.
  WriteCachedValue(var::kBootOptionCount, 0, BytesOf(uint16_t{2}));
  // Elements count from 0. With two options left, element 1 is the last row in sight, and element
  // 2, which would be the third, is suppressed.
  EXPECT_EQ(ConditionTestValue(CloneControlOpcodes(*orders[0], 1)), 1);
  EXPECT_EQ(EvaluateControlCondition(CloneControlOpcodes(*orders[0], 1)), kShown);
  EXPECT_EQ(EvaluateControlCondition(CloneControlOpcodes(*orders[0], 2)), kSuppressed);
}

}  // namespace
}  // namespace orvo::test
