/*
 * Feeds package lists to the forms parser and checks the pages, controls and variables that
 * result. Publish adds a list and parses everything again, so a test looks records up after its
 * last Publish. Changed derives broken or extended lists from good ones by editing their opcodes,
 * and Describe flattens a formset to text so that two ways of loading it can be compared. The
 * sample driver's formset is present from SetUp on, which is why counts start at 1 and links can
 * lead to it.
 */
#include "forms/parse/parse.h"

#include "core/setup_data/main_formset.h"
#include "core/strings/hii_protocols.h"
#include "core/variables/question_values.h"
#include "forms/conditions/conditions.h"
#include "forms/model/application_data.h"
#include "forms/parse/formset_list.h"
#include "forms/questions/accessors.h"
#include "platform/uefi/byte_writer.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/forms/forms_test.h"
#include "tests/host/forms/neighbour.forms.h"
#include "tests/host/forms/shapes.forms.h"

namespace orvo::test {
namespace {

class ParseTest : public FormsTest {
 protected:
  // Notes the text without the title. It takes effect once a test installs it as DisplayInfoBox,
  // which has to happen before the step that raises the box.
  static EFI_STATUS EFIAPI NoteInfoBox(const char16_t*, const char16_t* text, size_t, EFI_EVENT*) {
    boxes.push_back(ToUtf8(text));
    return EFI_SUCCESS;
  }
};

using Change = std::function<void(Bytes& opcodes)>;

// Offset of the first class GUID in the FORM_SET opcode: 2 bytes of header, 16 of formset GUID, 2
// of title, 2 of help and 1 of flags make 23.
constexpr size_t kFirstClassGuid = 23;

// The list with its opcodes changed.
Bytes Changed(ByteView list, const Change& change) {
  std::vector<Bytes> packages = *SplitPackageList(list);
  for (Bytes& package : packages) {
    // Packages of other types, such as strings, pass through unchanged.
    if (PackageType(package) != EFI_HII_PACKAGE_FORMS) continue;
    Bytes opcodes = ToBytes(Clip(ByteView(package), sizeof(EFI_HII_PACKAGE_HEADER)));
    change(opcodes);
    package = MakePackage(EFI_HII_PACKAGE_FORMS, opcodes);
  }
  // The counter becomes the first field of the list's GUID, so no two changed lists share one.
  static uint32_t lists = 0;
  return MakePackageList({++lists}, packages);
}

// The formset closes with an END opcode of 2 bytes, so inserting at end() - 2 puts the new opcodes
// inside its scope, after its last form. The lambda holds its own copy of them because callers
// pass temporaries.
Change BeforeLastEnd(const Bytes& more) {
  return [more](Bytes& opcodes) { opcodes.insert(opcodes.end() - 2, more.begin(), more.end()); };
}

size_t PagesOf(EFI_HII_HANDLE handle) {
  return std::ranges::count(Tables().pages, handle, &PageRecord::hii_handle);
}

// Those that the setup data does not list all count as one.
size_t VariableOf(const ControlRecord& control) {
  // A control without a value reports 0 whatever its variable field holds. Otherwise, with 40
  // variables in the setup data, numbers 40 and 43 would both come out as 40.
  if (control.value_width == 0) return 0;
  return std::min<size_t>(control.variable, BuildTimeData().variables.size());
}

// All that a front end sees of a formset, with forms in place of page numbers.
std::string Describe(EFI_HII_HANDLE handle) {
  // kNoPage must be caught before it is used as an index; it is shown as form 0.
  const auto form = [](PageNumber page) {
    return page != kNoPage ? Tables().pages[page].form_id : 0;
  };
  std::string lines;
  const auto add = [&lines](auto... fields) {
    lines += testing::PrintToString(std::tuple(fields...)) + '\n';
  };
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle != handle) continue;
    add(page.form_id, page.title, form(page.parent));
    for (const ControlRecord* c : page.controls) {
      const IfrOpcode formset = c->package.formset();
      // The unary plus turns the flags into ints, so that they print as numbers. A condition is
      // counted from its own formset's opcode, which lets two copies of the package compare equal.
      add(c->key, static_cast<int>(c->type), c->question_id, c->prompt, c->help, VariableOf(*c),
          c->value_offset, c->value_width, form(c->destination_page), c->defaults.standard,
          +c->flags.read_only, +c->flags.interactive, +c->flags.reset_required,
          +c->flags.refresh_period, c->condition ? c->condition.CountFrom(formset) : 0);
    }
  }
  return lines;
}

TEST_F(ParseTest, TheSetupDataAndTheParserAgreeOnTheBoardsForms) {
  const EFI_HII_HANDLE bound = Publish(refboard::board_forms::kPackageList);
  const std::string from_setup_data = Describe(bound);
  // Guards the comparison below: two empty descriptions would agree as well.
  ASSERT_GT(std::ranges::count(from_setup_data, '\n'), 300);
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kDynamicPageCount), 1);

  // One more opcode makes it a formset that has changed since the build.
  Hii().database->RemovePackageList(Hii().database, bound);
  const EFI_HII_HANDLE parsed =
      Publish(Changed(refboard::board_forms::kPackageList, BeforeLastEnd({0x7F, 2})));
  EXPECT_EQ(Describe(parsed), from_setup_data);
  EXPECT_EQ(Tables().pages[1].form_id, main_form::kRoot);
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kDynamicPageCount), 1);
  EXPECT_TRUE(Tables().variables[var::kDriveSecurity].flags.never_written);
  EXPECT_THAT(StaleRecords(), IsEmpty());
}

TEST_F(ParseTest, TheMainPageLinksTheTabsAndTheFormsetsAndSetsOffTheEighthLink) {
  Publish(refboard::board_forms::kPackageList);
  std::string layout;
  const std::vector<ControlRecord*>& controls = Tables().pages[kMainPage].controls;
  // Starting after the setup data's own controls leaves those added by the parse. Six links follow
  // one separator apiece; the seventh has two before it, since with the root form it is the
  // eighth.
  for (size_t i = BuildTimeData().pages[kMainPage].controls.size(); i < controls.size(); ++i) {
    layout += IsLink(*controls[i]) ? 'L' : '.';
  }
  // The root form counts as the first.
  EXPECT_EQ(layout, ".L.L.L.L.L.L..L.L.L");
  EXPECT_EQ(controls.back()->destination_page, PageOf(u"Mode").number);
}

TEST_F(ParseTest, TheSetupDatasOwnMainPageLinksTakeTheTitlesOfTheirFormsets) {
  constexpr uint32_t kFirstLink = 27;
  // The earlier parse is undone before the setup data gets its extra link, so that Publish builds
  // the main page from the longer list.
  FreeParsedForms();
  auto& stored = const_cast<SetupDataBlob&>(BuildTimeData()).pages[kMainPage].controls;
  stored.push_back({.record = {.type = ControlType::kRef}, .question_offset = kFirstLink});
  const size_t place = stored.size() - 1;

  const EFI_HII_HANDLE board = Publish(refboard::board_forms::kPackageList);
  // The added link keeps its index in the parsed page, which is why the place noted earlier finds
  // it.
  const ControlRecord& link = *Tables().pages[kMainPage].controls.at(place);
  EXPECT_EQ(std::tuple(link.hii_handle, link.prompt),
            std::tuple(board, GetFormsetStrings(board)->title));
}

TEST_F(ParseTest, OtherFormsetsAreAdoptedUnderTheirOwnTitles) {
  const PageRecord& first = PageOf(u"Mode");
  EXPECT_TRUE(first.flags.adopted && first.flags.entry_page);
  EXPECT_EQ(first.parent, NotingFrontEnd::kAdoptionPage);
  EXPECT_EQ(TextOf(first.hii_handle, first.title), u"Sample Driver");
  EXPECT_EQ(PageOf(u"Floor").parent, first.number);
  EXPECT_FALSE(PageOf(u"Floor").flags.adopted);

  // With one formset selected, others get no pages at all, and the selected one is no longer
  // treated as adopted.
  Selection() = SendFormSelection{{sample->forms()}, sample_forms::kFormsetGuid};
  EXPECT_EQ(PagesOf(Publish(shapes_forms::kPackageList)), 0);
  EXPECT_FALSE(PageOf(u"Mode").flags.adopted || PageOf(u"Mode").flags.entry_page);
}

TEST_F(ParseTest, AMalformedPackageIsRefusedWhole) {
  // In an opcode's second byte the low seven bits are the length and the top bit opens a scope. So
  // 0x7F claims 127 bytes where just the final END follows, and 0x82 is a 2-byte opcode whose
  // scope takes that END for itself, leaving the formset open.
  const std::pair<const char*, Change> cases[] = {
      {"an opcode of length 0", BeforeLastEnd({EFI_IFR_TEXT_OP, 0})},
      {"an opcode that runs past the end", BeforeLastEnd({EFI_IFR_TEXT_OP, 0x7F})},
      {"a question without its header", BeforeLastEnd({EFI_IFR_NUMERIC_OP, 4, 0, 0})},
      {"a scope that never ends", BeforeLastEnd({EFI_IFR_SUPPRESS_IF_OP, 0x82})},
      {"no FORM_SET first", [](Bytes& opcodes) { opcodes[0] = EFI_IFR_FORM_OP; }},
      {"another class first", [](Bytes& opcodes) { ++opcodes[kFirstClassGuid]; }},
  };
  for (const auto& [name, change] : cases) {
    EXPECT_EQ(PagesOf(Publish(Changed(shapes_forms::kPackageList, change))), 0) << name;
  }
  EXPECT_EQ(ReadCachedValue<uint16_t>(var::kDynamicPageCount), 1);
}

TEST_F(ParseTest, AFormMapWithoutMethodsEndsItsFormset) {
  // 0x84 is a form map of 4 bytes, which has room for its id 7 but for no method. Form 8 after it
  // is well formed, yet is not reached. Unlike a malformed package, the formset keeps the pages
  // that came before.
  const Bytes rest = {
      EFI_IFR_FORM_MAP_OP, 0x84, 7, 0, EFI_IFR_END_OP, 2, EFI_IFR_FORM_OP, 0x86, 8, 0, 0, 0,
      EFI_IFR_END_OP,      2};
  EXPECT_EQ(PagesOf(Publish(Changed(shapes_forms::kPackageList, BeforeLastEnd(rest)))), 6);
}

TEST_F(ParseTest, LinksGiveFormsTheirParentsAndNoFormIsItsOwnAncestor) {
  Publish(shapes_forms::kPackageList);
  const PageNumber first = PageOf(u"Wide").number;
  EXPECT_EQ(Control(u"To a later form").destination_page, PageOf(u"To the last").number);
  EXPECT_EQ(PageOf(u"In another map").parent, PageOf(u"To the last").number);
  EXPECT_EQ(PageOf(u"In the standard map").parent, first);
  // These two forms link to each other. The one reached from the first page keeps that parent, and
  // the link back does not change it.
  EXPECT_EQ(PageOf(u"To pong").parent, first);
  EXPECT_EQ(PageOf(u"To ping").parent, PageOf(u"To pong").number);

  EXPECT_EQ(Control(u"To another formset").destination_page, PageOf(u"Floor").number);
  EXPECT_EQ(PageOf(u"Floor").parent, first);

  // The link works, but must not make the first page a child of its own descendant.
  EXPECT_EQ(Control(u"Back up").destination_page, first);
  EXPECT_EQ(PageOf(u"Wide").parent, NotingFrontEnd::kAdoptionPage);

  EXPECT_TRUE(PageOf(u"To the last").flags.modal);
  EXPECT_TRUE(PageOf(u"In the standard map").flags.standard_map);
  EXPECT_FALSE(PageOf(u"In another map").flags.standard_map);
}

TEST_F(ParseTest, ASecondFormOfTheSameIdIsNotItsOwnParent) {
  // A second form with the id kStandard, holding a link to that same id. The link's length of 15
  // is 2 bytes of header, 11 of question header and 2 of form id.
  const Bytes twin = ByteWriter()
                         .Append(Bytes{EFI_IFR_FORM_OP, 0x86})
                         .Write(EFI_IFR_FORM{shapes_forms::form::kStandard})
                         .Append(Bytes{EFI_IFR_REF_OP, 15})
                         .Write(EFI_IFR_QUESTION_HEADER{})
                         .U16(shapes_forms::form::kStandard)
                         .Append(Bytes{EFI_IFR_END_OP, 2})
                         .Take();
  Publish(Changed(shapes_forms::kPackageList, BeforeLastEnd(twin)));
  EXPECT_EQ(Tables().pages.back().parent, PageOf(u"Wide").number);
}

// Calls every device "Sample".
char16_t* EFIAPI SampleText(const EFI_DEVICE_PATH_PROTOCOL*, bool, bool) {
  // The text comes from the pool because the caller of this protocol frees it.
  return Firmware().pool.Give(std::u16string(u"Sample"));
}

TEST_F(ParseTest, ALinkMayNameADeviceOrHaveItsTargetAsItsValue) {
  static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL to_text{SampleText, SampleText};
  // Provided before Publish, since links are resolved during the parse and need the device's text
  // by then.
  firmware.protocols.Provide(&to_text);
  Publish(shapes_forms::kPackageList);
  EXPECT_EQ(Control(u"To a device").destination_page, PageOf(u"Mode").number);
  EXPECT_EQ(Control(u"By value").destination_page, PageOf(u"Mode").number);
  EXPECT_EQ(Control(u"By value").destination_question, sample_forms::question::kMode);
}

TEST_F(ParseTest, AConditionMayNameADeviceIfThatHasOneFormset) {
  static EFI_DEVICE_PATH_TO_TEXT_PROTOCOL to_text{SampleText, SampleText};
  firmware.protocols.Provide(&to_text);
  const auto state = [] {
    return EvaluateControlCondition(Control(u"Unless the device is in turbo mode"));
  };
  Publish(neighbour_forms::kPackageList);
  EXPECT_EQ(state(), ConditionState::kShown);
  Set(u"Mode", 2);
  EXPECT_EQ(state(), ConditionState::kSuppressed);

  // Under the sample's handle the device now has two formsets, so its name no longer settles which
  // one is meant. The condition then has no effect, even with Mode at 2 again.
  Publish(shapes_forms::kPackageList, sample->handle());
  Set(u"Mode", 2);
  EXPECT_EQ(state(), ConditionState::kShown);
}

TEST_F(ParseTest, APageOfTooManyControlsIsReportedAndKeptWhole) {
  constexpr size_t kControls = 0xFFFE;
  LocateProtocol<PostScreenProtocol>()->DisplayInfoBox = NoteInfoBox;
  Bytes form = {EFI_IFR_FORM_OP, 6 | kIfrScopeBit, 99, 0, 0, 0};
  // A LOCKED opcode is a bare 2-byte header, yet counts as a control, so 65534 of them take just
  // 131068 bytes.
  for (size_t i = 0; i < kControls; ++i) form.insert(form.end(), {EFI_IFR_LOCKED_OP, 2});
  form.insert(form.end(), {EFI_IFR_END_OP, 2});
  Publish(Changed(shapes_forms::kPackageList, BeforeLastEnd(form)));
  EXPECT_THAT(boxes, ElementsAre("Reached KUB Maximum supported Controls"));
  EXPECT_EQ(Tables().pages.back().controls.size(), kControls);
}

TEST_F(ParseTest, TheThreeHundredthVariableIsReportedAndKept) {
  LocateProtocol<PostScreenProtocol>()->DisplayInfoBox = NoteInfoBox;
  while (Tables().variables.size() < 300) AppendVariableRecord({});
  // One box in all: smaller counts raise none.
  EXPECT_THAT(boxes, ElementsAre("Reached KUB Maximum supported variables"));
}

TEST_F(ParseTest, QuestionsCarryTheirDefaultsBoundsAndFlags) {
  Publish(shapes_forms::kPackageList);
  EXPECT_EQ(Control(u"No default").defaults.width(), 0);
  EXPECT_EQ(Control(u"Factory only").defaults.manufacturing, Bytes{1});
  EXPECT_EQ(Control(u"Factory only").defaults.standard, Bytes{0});
  // Defaults are kept as little-endian bytes: 0x1234 becomes 34 12, and the ports 1, 2, 3 take two
  // bytes apiece.
  EXPECT_EQ(Control(u"Wide").defaults.standard, (Bytes{0x34, 0x12}));
  EXPECT_EQ(Control(u"Ports").defaults.standard, (Bytes{1, 0, 2, 0, 3, 0}));
  EXPECT_EQ(TextInField<char16_t>(Control(u"Label").defaults.standard), u"sample");

  const ControlRecord& number = Control(u"Number");
  EXPECT_EQ(std::tuple(QuestionMinimum(number), QuestionMaximum(number), QuestionStep(number)),
            std::tuple(3, 70000, 7));
  // The standard default of 0 lies below the minimum of 3 and is not raised to it. The 9 belongs
  // to another default store.
  EXPECT_EQ(number.defaults.standard, (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(number.defaults.stores.at(0).value, (Bytes{9, 0, 0, 0}));
  EXPECT_EQ(number.flags.refresh_period, 10);
  EXPECT_EQ(Control(u"Clock").flags.refresh_period, 5);
  EXPECT_EQ(Control(u"Tagged").type, ControlType::kTaggedCheckbox);
  EXPECT_TRUE(Control(u"Locked").flags.read_only);
  EXPECT_FALSE(number.flags.read_only);
}

TEST_F(ParseTest, QuestionsWithoutAPlaceOfTheirOwnLiveInMemory) {
  Publish(shapes_forms::kPackageList);
  const ControlRecord& beyond = *FindQuestion(PageOf(u"Wide").number, 0x63);
  // Copied before the edits, so that the comparison at the end shows they went elsewhere than the
  // setup variable.
  const Bytes setup = ToBytes(CachedBytes(var::kSetup));
  EditNumber(beyond, 4);
  Set(u"Tagged", 1);
  EXPECT_EQ(std::tuple(NumberOf(beyond), Value(u"Tagged"), Value(u"Locked"), Value(u"Scratch")),
            std::tuple(4, 1, 0, 7));
  EXPECT_EQ(ToBytes(CachedBytes(var::kSetup)), setup);
  EXPECT_EQ(CachedBytes(Control(u"Wide").variable).size(), 30);
}

TEST_F(ParseTest, EachElementOfANameValueStoreIsAVariable) {
  const VariableRecord& owner = Tables().variables[Control(u"Owner").variable];
  EXPECT_EQ(std::u16string(owner.name.data()), u"Owner");
  EXPECT_EQ(owner.size, 16);
  // The element starts at offset 0 because it has a variable to itself, named after it.
  EXPECT_EQ(Control(u"Owner").value_offset, 0);
  EXPECT_NE(Control(u"Count").variable, Control(u"Owner").variable);
  // Its buffer has the same GUID, and is left as it was.
  EXPECT_FALSE(Tables().variables[Control(u"Mode").variable].flags.name_value);
}

TEST_F(ParseTest, FreeingLeavesTheTablesOfTheLoadAndNoWatch) {
  FreeParsedForms();
  EXPECT_EQ(Tables().pages.size(), BuildTimeData().pages.size());
  EXPECT_EQ(Caches().edited.size(), BuildTimeData().variables.size());
  EXPECT_EQ(firmware.hii.watcher_count(), 0);

  // The second registration fails, so the parse has to withdraw the first before it returns the
  // error.
  firmware.faults.FailNth(Service::kRegisterPackageNotify, 2, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(ParseAllForms(), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(firmware.hii.watcher_count(), 0);
}

}  // namespace
}  // namespace orvo::test
