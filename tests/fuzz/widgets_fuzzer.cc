// Any keys, pointer reports, values and removals on a page of lists, combo boxes and editors. The
// lists stay within their limits, a reorder list reports the order that it shows, and the screen
// stays right.
#include <fuzzer/FuzzedDataProvider.h>

#include "tests/fuzz/check.h"
#include "tests/support/lists.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/multi_line_edit.h"
#include "toolkit/widgets/time_editor.h"

namespace orvo::test {
namespace {

constexpr int kMostSteps = 150;
constexpr int kReorderRows = 12;

constexpr ScanCode kScanCodes[] = {SCAN_UP,  SCAN_DOWN,    SCAN_LEFT,      SCAN_RIGHT,  SCAN_HOME,
                                   SCAN_END, SCAN_PAGE_UP, SCAN_PAGE_DOWN, SCAN_DELETE, SCAN_ESC};
// Enter has 3 of the 15 places. The array includes the terminator of the literal, so a null
// character can be pressed too.
constexpr char16_t kCharacters[] = u"\r\r\r\t\b+-019af \x1b";
constexpr PointerButtons kButtons[] = {PointerButtons::kNone, PointerButtons::kPrimary,
                                       PointerButtons::kSecondary, PointerButtons::kDoubleClick};
// No prefix, a plain one, two complete bracketed ones, and one that breaks off, so that the reader
// of prefixes also meets an unfinished one.
constexpr std::u16string_view kOptionStarts[] = {u"", u"Option ", u"[:C 03 FFFF0000 FF000080]",
                                                 u"[:S 09 R    ]", u"[:C"};
constexpr ValueKind kFieldKinds[] = {ValueKind::kUInt8,  ValueKind::kInt8,   ValueKind::kInt64,
                                     ValueKind::kUInt64, ValueKind::kString, ValueKind::kPassword};

// Builds a page of controls from the input, then acts on it step by step. Controls that may be fed
// or removed go through Enlist into subjects_, where ActOn picks them. The page, the settings
// list, the reorder list and the tree are not enlisted, so no step removes them directly.
class Session : GuiRig {
 public:
  explicit Session(FuzzedDataProvider& input) : input_(input) {
    AddSettings();
    AddReorderRows();
    AddTree();
    auto& menu = Add<CDropDownList>(page_.GetView(), {Box{450, 300, 200, 200}, kSelectable});
    Enlist(menu, &Session::GiveOptions);
    // The menu joins the scroll check here because it is made after lists_ is initialized.
    lists_.emplace_back(&menu);
    CGuiApplication::Instance().FocusFirst();
  }

  void Run() {
    // Painting takes most of the time, so most runs do without it until their end.
    if (Number(0, 3) != 0) page_.GetView().SetAlpha(0);
    // Each step is one action, one turn of the rig and a full check, so a broken state is caught
    // at the step that caused it.
    for (int step = 0; step < kMostSteps && input_.remaining_bytes() > 0; ++step) {
      Act();
      Turn();
      CheckState();
    }
    // A step may have left a button pressed, so it is let go before the page settles. The page
    // then becomes opaque again, as the final comparison would otherwise have nothing painted to
    // judge.
    ReleaseButton();
    Settle();
    CheckState();
    page_.GetView().SetAlpha(kOpaqueAlpha);
    Check(MatchesFullRepaint());
  }

 private:
  static constexpr PropertyRecord kSelectable = property::kSelectable(true);

  using Feed = void (Session::*)(CControl&);
  // The reference is weak because a control can be removed, alone or with its parent, while its
  // entry stays in subjects_.
  struct Subject {
    WeakRef<CControl> control;
    Feed feed;
  };

  // Both ends are included. Once the input has run out this returns the least value, so a step or
  // a feed that was begun still finishes.
  int Number(int least, int most) { return input_.ConsumeIntegralInRange(least, most); }

  // Feeds the control once, before its callback is set, so the callback does not see reports from
  // that first feed. The callback keeps its own copy of the subject, since a reference into
  // subjects_ would dangle when the vector grows. If remove_on_report_ is set, the next enlisted
  // control to report an activation clears it and removes itself, whichever control that is.
  void Enlist(CControl& control, Feed feed = nullptr) {
    subjects_.push_back({&control, feed});
    if (feed != nullptr) (this->*feed)(control);
    control.SetCallback([this, own = subjects_.back()](BoundRecord*, ControlReport& report) {
      if (report.code != CallbackCode::kActivated) return;
      // As the application does, it answers from within the report.
      if (std::exchange(remove_on_report_, false)) return Remove(*own.control);
      if (report.value) own.control->SetDisplayValue(report.value);
    });
  }

  // Row and control are enlisted separately, so a step can remove the control alone or the row
  // around it. The row has no feed.
  template <typename Control>
  Control& AddSetting(Feed feed, const Properties& more = {}) {
    CItemRowContainer& row = AddRow(*this, settings_);
    auto& control = Add<Control>(row.GetContentView(), {Sized{200, 28}, kSelectable, more});
    Enlist(row);
    Enlist(control, feed);
    return control;
  }

  void AddSettings() {
    for (const bool commits : {false, true}) {
      combos_.emplace_back(&AddSetting<CComboBox>(&Session::GiveOptions));
      AddSetting<CEditField>(&Session::GiveField, {property::kCommitOnChange(commits)});
    }
    clocks_.emplace_back(&AddSetting<CDateEditor>(&Session::GiveTime));
    // The kind is set only after AddSetting has fed the editor, so the first time arrives before
    // the kind and later ones after it.
    clocks_.back()->SetValueKind(ValueKind::kDate);
    clocks_.emplace_back(&AddSetting<CTimeEditor>(&Session::GiveTime));
    clocks_.back()->SetValueKind(ValueKind::kTime);
    AddSetting<CMultiLineEdit>(&Session::GiveText);
    combos_.emplace_back(&AddSetting<CComboBox>(&Session::GiveOptions));
  }

  // Gives the rows the ids 1 to 12 in the order they were added, which CheckOrder later compares
  // with the rows' own ids. What is enlisted is the row around each button, not the button.
  void AddReorderRows() {
    RowIds ids;
    for (CViewNode* button : AddButtonRows(*this, order_, kReorderRows)) {
      Enlist(*ControlOf(button->GetOwnedAncestor()));
      ids.push_back(static_cast<uint16_t>(ids.size() + 1));
    }
    order_.SetDisplayValue(ids);
    order_.SetCallback([this](BoundRecord*, ControlReport& report) { CheckOrder(report); });
  }

  // Each node goes under the tree or any earlier node, so the shape ranges from ten siblings to a
  // single chain ten deep.
  void AddTree() {
    std::vector<CControl*> parents = {&tree_};
    for (int i = 0; i < 10; ++i) {
      CControl& parent = *parents[Number(0, static_cast<int>(parents.size()) - 1)];
      parents.push_back(&AddTreeNode(*this, parent, u"Node", /*expandable=*/true));
      Enlist(*parents.back());
    }
  }

  std::u16string Text() {
    std::u16string text(input_.PickValueInArray(kOptionStarts));
    return text.append(Number(0, 24), u'w');
  }

  // Read at once, or as they are wanted.
  void GiveOptions(CControl& control) {
    std::vector<std::u16string> texts;
    for (int count = Number(0, 14); count > 0; --count) texts.push_back(Text());
    OptionList options;
    if (input_.ConsumeBool()) {
      options = ReadAsWanted(std::move(texts));
    } else {
      for (std::u16string& text : texts) options.entries.push_back({std::move(text)});
    }
    // There are at most 14 options but the value can be 15, so a value that matches no option is
    // tried, as with 3 options and value 9.
    SetOptions(control, std::move(options), Number(0, 15));
  }

  void GiveText(CControl& control) {
    control.SetValueStorageKind(ValueStorageKind::kLengthLimits);
    // The two limits are drawn apart and can contradict each other, such as 3 and 1. The text may
    // also exceed them: "Option " with 24 letters is 31 long, over the highest limit of 30.
    control.SetValue(
        LengthLimits{static_cast<uint16_t>(Number(0, 3)), static_cast<uint16_t>(Number(0, 30))});
    control.SetValueKind(ValueKind::kString);
    control.SetDisplayValue(Text());
  }

  void GiveField(CControl& control) {
    const ValueKind kind = input_.PickValueInArray(kFieldKinds);
    if (!IsNumberKind(kind)) {
      GiveText(control);
      // Set last because GiveText leaves the kind at kString, which would undo kPassword.
      return control.SetValueKind(kind);
    }
    // Shifted, so that the limits reach both ends of every width.
    const auto limit = [this] { return static_cast<uint64_t>(Number(-128, 127)) << Number(0, 56); };
    control.SetValueStorageKind(ValueStorageKind::kInt64Range);
    // The limits are drawn independently, so the lower can exceed the upper, and the value given
    // below can lie outside both. A draw of -128 shifted by 56 gives 0x8000000000000000, the least
    // signed 64-bit number.
    control.SetValue(NumberRange{limit(), limit(), limit(),
                                 input_.ConsumeBool() ? NumberDisplayFormat::kHexadecimal
                                                      : NumberDisplayFormat::kSignedDecimal});
    control.SetValueKind(kind);
    control.SetDisplayValue(limit());
  }

  // Any byte will do for each field, so month 200 or hour 255 reaches the editors. The braces fix
  // the order in which the input is read.
  void GiveTime(CControl& control) {
    const auto byte = [this] { return input_.ConsumeIntegral<uint8_t>(); };
    control.SetDisplayValue(
        EFI_TIME{input_.ConsumeIntegral<uint16_t>(), byte(), byte(), byte(), byte(), byte()});
  }

  // A control that has already left its parent is let be.
  static void Remove(CControl& control) {
    if (CViewNode* parent = control.GetView().GetParent()) parent->RemoveChild(control.GetView());
  }

  void Act() {
    // Points lie on a grid of 4 and reach 900 and 560, the far edges of the page.
    const auto anywhere = [this] { return Point{Number(0, 225) * 4, Number(0, 140) * 4}; };
    switch (Number(0, 11)) {
      case 0:
      case 1:
        return Press(input_.PickValueInArray(kScanCodes));
      case 2:
      case 3:
        return Press(input_.PickValueInArray(kCharacters));
      case 4:
        return MoveTo(anywhere());
      case 5:
        return PressButton(input_.PickValueInArray(kButtons));
      case 6:
        return Click(anywhere());
      case 7:
        return Drag(anywhere(), anywhere(), Number(1, 6));
      case 8:
        return input_.ConsumeBool() ? Wheel(Number(-3, 3)) : Wait(Number(0, 60));
      default:
        // Entries are never taken out of subjects_, so the range is never empty.
        return ActOn(subjects_[Number(0, static_cast<int>(subjects_.size()) - 1)]);
    }
  }

  // A control that is gone makes this step do nothing.
  void ActOn(const Subject& subject) {
    CControl* control = subject.control.get();
    if (control == nullptr) return;
    switch (Number(0, 7)) {
      case 0:
        return Remove(*control);
      case 1:
        // Nothing is removed yet; the flag waits for the next activation.
        remove_on_report_ = true;
        return;
      case 2:
        control->SetState(static_cast<ControlState>(Number(0, 2)));
        control->RegisterForFocus();
        return CFocusManager::Instance().EnsureFocus();
      case 3:
      case 4:
        if (subject.feed != nullptr) (this->*subject.feed)(*control);
        return;
      default:
        MoveFocusTo(FindFocusableIn(control->GetView(), Direction::kForward));
    }
  }

  // Walks the reported ids and the rows side by side. A hidden row keeps its place in the order
  // but takes no height: with rows of 30, hidden and 30, the visible ones stand at 0 and 30. No
  // row may be left over at the end.
  void CheckOrder(const ControlReport& report) {
    CViewNode* row = order_.GetContentView().GetFirstChild();
    int reached = 0;
    for (const uint16_t id : report.value.ids()) {
      Check(row != nullptr && row->GetId() == id);
      if (row->GetVisible()) {
        Check(row->GetPosition() == Point{0, reached});
        reached += row->GetHeight();
      }
      row = row->GetNextSibling();
    }
    Check(row == nullptr);
  }

  void CheckState() {
    for (const WeakRef<CScrollingControl>& list : lists_) {
      if (!list) continue;
      const CScrollView& scroll = list->GetScrollView();
      Check(scroll.GetOffset() >= 0 && scroll.GetOffset() <= scroll.GetMaxOffset());
    }
    bool open = false;
    for (const WeakRef<CComboBox>& combo : combos_) {
      if (!combo || !combo->IsOpen()) continue;
      // Only one view has the focus, so this also means that no two combo boxes are open at once.
      Check(focus() == &combo->GetView());
      // Also rules out an open list without rows, since no highlight is below 0.
      Check(combo->GetList().GetHighlight() < combo->GetList().GetRowCount());
      open = true;
    }
    for (const WeakRef<CDateTimeEditor>& clock : clocks_) open |= clock && clock->IsPopupOpen();
    // The refresh must be held exactly while a popup is open; a hold left behind by a removed
    // control fails here.
    Check(IsRefreshHeld() == open);
  }

  FuzzedDataProvider& input_;
  // Members are built in this order: the page must precede the containers placed in it, and those
  // must precede lists_, which points to them.
  CPageContainer& page_ = Add<CPageContainer>(
      root(), {Box{0, 0, 900, 560}, property::kNavigationMode(NavigationMode::kSiblings)});
  CVerticalListContainer& settings_ =
      Add<CVerticalListContainer>(page_.GetView(), {Box{10, 10, 420, 200}, VerticalList{4, 2}});
  CReorderListContainer& order_ =
      Add<CReorderListContainer>(page_.GetView(), {Box{450, 10, 420, 280}, VerticalList{}});
  CVerticalListContainer& tree_ =
      Add<CVerticalListContainer>(page_.GetView(), {Box{10, 300, 420, 100}});
  std::vector<WeakRef<CScrollingControl>> lists_ = {&settings_, &order_, &tree_};
  std::vector<WeakRef<CComboBox>> combos_;
  std::vector<WeakRef<CDateTimeEditor>> clocks_;
  std::vector<Subject> subjects_;
  bool remove_on_report_ = false;
};

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Declared before the session, so that it outlives every control.
  const orvo::test::FakeFirmware firmware;
  FuzzedDataProvider input(data, size);
  orvo::test::Session(input).Run();
  return 0;
}
