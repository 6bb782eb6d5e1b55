// The combo box and its drop-down list.
#include "toolkit/widgets/combo_box.h"

#include <gmock/gmock.h>
#include <sanitizer/allocator_interface.h>

#include "tests/support/gui_test.h"
#include "tests/support/lists.h"
#include "toolkit/containers/focus_search.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/frame_pictures.h"
#include "toolkit/widgets/list_item.h"

namespace orvo::test {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Rows are found by their order among the children. The index has to be below the number of rows
// already made, as the walk does not check for the end.
CViewNode& RowOf(CDropDownList& list, size_t index) {
  CViewNode* row = list.GetContentView().GetFirstChild();
  while (index-- > 0) row = row->GetNextSibling();
  return *row;
}

CListItem& ItemOf(CDropDownList& list, size_t index) {
  return static_cast<CListItem&>(*ControlOf(&RowOf(list, index)));
}

// Collects each focused row and not just the first, so that a check against one index also fails
// when two rows are lit.
std::vector<size_t> LitRows(CDropDownList& list) {
  std::vector<size_t> lit;
  for (size_t i = 0; i < list.GetRowCount(); ++i) {
    if (ItemOf(list, i).IsFocused()) lit.push_back(i);
  }
  return lit;
}

class OptionsTest : public GuiTest {
 protected:
  // Leaves the reports in place, so within a test the result grows from call to call. An
  // activation has to carry a number, since the value is read without a check.
  std::vector<uint64_t> Choices() const {
    std::vector<uint64_t> choices;
    for (const ControlReport& report : reports) {
      if (report.code == CallbackCode::kActivated) choices.push_back(*report.value.number());
    }
    return choices;
  }

  // Settles first, because a scroll may still be under way after a key press. Then this row alone
  // has to be lit, and it has to lie wholly inside the scroll view.
  void ExpectHighlightInSight(CDropDownList& list, size_t row) {
    Settle();
    EXPECT_THAT(LitRows(list), ElementsAre(row));
    EXPECT_TRUE(list.GetScrollView().GetView().GetBounds().Contains(RowOf(list, row).GetBounds()));
  }
};

// The parts are arranged once the properties are in, as a later change of size arranges them.
TEST_F(OptionsTest, ItsPartsLieTheSameWhenItsSizeComesWithItsLookOrLater) {
  const Properties look{property::kComboButtonWidth(20), property::kTextX(12),
                        property::kHMargin(3)};
  auto& given = Add<CComboBox>(root(), {Box{10, 10, 240, 34}, look});
  auto& resized = Add<CComboBox>(root(), {Box{10, 60, 100, 20}, look});
  resized.GetView().SetSize({240, 34});
  // Lists the bounds of the box and its descendants, parents before children, measured from the
  // box's own corner. A box at {10, 60} has its parts moved by {-10, -60}, so boxes at different
  // places can be compared.
  const auto parts = [](const CComboBox& combo) {
    std::vector<Rect> found;
    const Point origin = combo.GetView().GetBounds().origin();
    const auto add = [&](const auto& self, const CViewNode& view) -> void {
      found.push_back(view.GetBounds().Moved(Point{} - origin));
      for (const CViewNode& child : view.children()) self(self, child);
    };
    add(add, combo.GetView());
    return found;
  };
  EXPECT_EQ(parts(given), parts(resized));
  // Guards against two lists that are equal because they hold next to nothing.
  EXPECT_GT(parts(given).size(), 3U);
}

// A page of fourteen rows, each with a box of twelve options.
class ComboBoxTest : public OptionsTest {
 protected:
  // page and combos are declared further down but, as members, are built before this body runs.
  ComboBoxTest() {
    for (int i = 0; i < 14; ++i) combos.push_back(&AddCombo(*this, AddRow(*this, page), 12));
    MoveFocusTo(&combo().GetView());
  }

  CComboBox& combo() { return *combos[0]; }

  CVerticalListContainer& page = Add<CVerticalListContainer>(
      root(),
      {Box{100, 100, 420, 14 * kRowSize.height}, property::kBackground.normal(theme::kPanel)});
  std::vector<CComboBox*> combos;
};

TEST_F(ComboBoxTest, ScrollsThroughTwelveOptionsAndReportsTheChoice) {
  CDropDownList& list = combo().GetList();
  Press(u'\r');
  EXPECT_TRUE(IsRefreshHeld());
  // Ten of the twelve rows show at once, and 8 is what the list adds to their height.
  EXPECT_EQ(list.GetView().GetHeight(), 10 * RowOf(list, 0).GetHeight() + 8);
  EXPECT_EQ(list.GetView().GetAbsY(), combo().GetView().GetBounds().bottom + 2);
  // Thirteen presses for eleven steps: rows 12 and 13 do not exist, so min() expects the highlight
  // to stay on 11 and not go round.
  for (size_t row = 1; row < 14; ++row) {
    Press(SCAN_DOWN);
    ExpectHighlightInSight(list, std::min<size_t>(row, 11));
  }
  SaveScreen("combo_open");
  EXPECT_TRUE(MatchesFullRepaint());
  Press(SCAN_PAGE_UP);
  ExpectHighlightInSight(list, 0);
  Press(SCAN_PAGE_DOWN);
  ExpectHighlightInSight(list, 11);

  Press(u'\r');
  EXPECT_THAT(Choices(), ElementsAre(11));
  EXPECT_FALSE(combo().IsOpen());
  EXPECT_FALSE(IsRefreshHeld());
  EXPECT_TRUE(MatchesFullRepaint());

  combo().SetDisplayValue(11);
  EXPECT_EQ(combo().GetTextView().GetText(), u"Option 11");
  Press(u'\r');
  ExpectHighlightInSight(list, 11);
}

// Boxes that look alike are composed from one picture of each look, and each shows its own look.
TEST_F(ComboBoxTest, BoxesThatLookAlikeShareAPictureOfEachLook) {
  Settle();
  // Counted with one box focused and the others not, so both looks have their picture already.
  // Moving the focus swaps looks between boxes and adds none, while the disabled look below adds
  // one.
  const size_t pictures = CFramePictures::Instance().size();
  for (size_t row = 1; row < combos.size(); ++row) {
    Press(SCAN_DOWN);
    EXPECT_TRUE(combos[row]->IsFocused());
    EXPECT_TRUE(MatchesFullRepaint()) << row;
  }
  EXPECT_EQ(CFramePictures::Instance().size(), pictures);
  combo().SetState(ControlState::kDisabled);
  EXPECT_TRUE(MatchesFullRepaint());
  EXPECT_EQ(CFramePictures::Instance().size(), pictures + 1);
}

TEST_F(ComboBoxTest, EveryWayOutChangesNothingAndKeepsTheOrderOfTheRows) {
  const std::function<void()> ways_out[] = {
      [&] { Press(SCAN_ESC); },
      [&] { Press(SCAN_LEFT); },
      [&] {
        // The page ends at x = 100 + 420 = 520, so this is outside both the box and its list.
        Click(Point{900, 700});
      },
      [&] { Click(combo().GetView()); },
      [&] { combo().SetState(ControlState::kDisabled), combo().SetState(ControlState::kNormal); },
  };
  for (const auto& leave : ways_out) {
    Press(u'\r');
    // Moves the highlight off row 0, so that finding it back at 0 after leaving means something.
    Press(SCAN_DOWN);
    leave();
    EXPECT_FALSE(combo().IsOpen());
    EXPECT_FALSE(IsRefreshHeld());
    EXPECT_EQ(combo().GetList().GetHighlight(), 0);
    // Down reaches the second box only if the list is shut and the rows are still in order. Up
    // then puts the focus back on the first for the next way out.
    Press(SCAN_DOWN);
    EXPECT_EQ(focus(), &combos[1]->GetView());
    Press(SCAN_UP);
  }
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(ComboBoxTest, TheListStaysInsideThePageFromEveryRow) {
  for (CComboBox* box : combos) {
    Click(box->GetView());
    const Rect list = box->GetList().GetView().GetBounds();
    EXPECT_TRUE(page.GetView().GetBounds().Contains(list));
    EXPECT_FALSE(list.Intersects(box->GetView().GetBounds()));
    // Below the last row the page has no room left, so the list has to open upward and end above
    // its box.
    if (box == combos.back()) {
      EXPECT_LT(list.bottom, box->GetView().GetAbsY());
      SaveScreen("combo_upward");
    }
    Press(SCAN_END);
    ExpectHighlightInSight(box->GetList(), 11);
    Press(SCAN_ESC);
  }
}

TEST_F(ComboBoxTest, WorksByPointerAndOutlastsARefresh) {
  CComboBox& box = *combos[2];
  CDropDownList& list = box.GetList();
  const Rect area = box.GetView().GetBounds();
  Click(Point{area.right - 18, area.top + area.height() / 2});  // The arrow.
  ASSERT_TRUE(box.IsOpen());
  EXPECT_EQ(focus(), &box.GetView());

  page.GetContentView().RunLayout();
  EXPECT_EQ(box.GetView().GetBounds(), area) << "its raised row has lost its place";

  // Pressed on row 5 and released 40 above the box, which is no choice. Row 11 lies beyond the ten
  // shown at first, so the click on it below also needs the list to have scrolled.
  Drag(CenterOf(RowOf(list, 5)), {area.left + 40, area.top - 40});
  Settle();
  ASSERT_TRUE(box.IsOpen()) << "a drag that ends outside is no click there";
  Click(RowOf(list, 11));
  EXPECT_THAT(Choices(), ElementsAre(11));
  EXPECT_FALSE(box.IsOpen());
}

TEST_F(ComboBoxTest, PlusAndMinusGoRoundAndLeaveTheListUsable) {
  // From 0 with twelve options, minus goes round to 11, then to 10; plus gives 11, goes round to
  // 0, then 1. A step reports its choice without opening the list.
  Type(u"--+++");
  EXPECT_THAT(Choices(), ElementsAre(11, 10, 11, 0, 1));
  EXPECT_FALSE(combo().IsOpen());
  Type(u"\r\r");
  EXPECT_EQ(Choices().size(), 6);

  combo().SetState(ControlState::kDisabled);
  Type(u"+-\r");
  EXPECT_EQ(Choices().size(), 6);
  EXPECT_FALSE(combo().IsOpen());
}

TEST_F(ComboBoxTest, ACallbackMayDestroyTheBox) {
  // A step without the list, a choice by Enter and one by click reach the callback by three
  // routes, and each route has to cope with losing its box on the way.
  const std::function<void(CComboBox&)> ways_to_choose[] = {
      [&](CComboBox&) { Type(u"+"); },
      [&](CComboBox&) { Type(u"\r\r"); },
      [&](CComboBox& box) { Type(u"\r"), Click(RowOf(box.GetList(), 1)); },
  };
  for (const auto& choose : ways_to_choose) {
    // The box is dropped from combos before it dies, so the vector keeps no dangling pointer, and
    // the weak reference tells whether it went.
    const WeakRef box(combos.back());
    combos.pop_back();
    box->SetCallback([&](BoundRecord*, ControlReport&) {
      // The box sits in a row, so what is removed is its owned ancestor, and the box goes with it.
      page.GetContentView().RemoveChild(*box->GetView().GetOwnedAncestor());
    });
    MoveFocusTo(&box->GetView());
    choose(*box);
    EXPECT_FALSE(box);
  }

  // Here the test itself removes a box whose list is open, and the destruction has to give up the
  // hold on refreshes.
  Click(combo().GetView());
  page.GetContentView().RemoveChild(*combo().GetView().GetOwnedAncestor());
  EXPECT_FALSE(IsRefreshHeld()) << "destroyed while open";
}

TEST_F(ComboBoxTest, ShowsColoursAndStatusesAndTakesThemBack) {
  struct Case {
    std::vector<OptionEntry> options;
    std::u16string_view shown;
    Color color;
    size_t rows;
  };
  // The number after the letter limits the characters: 05 leaves Hello and 04 leaves Busy, while
  // FF leaves Idle whole. An N or S entry gets no row, so three options give 2, but S takes the
  // place of the shown text and N does not. An incomplete prefix counts as plain text with a row
  // of its own.
  const Case cases[] = {
      {{{u"[:C 05 FFFF0000 FF000000]Hello, world"}}, u"Hello", 0xFFFF0000, 1},
      {{{u"On"}, {u"Off"}, {u"[:N 04 R    ]Busy"}}, u"On", theme::kText, 2},
      {{{u"On"}, {u"Off"}, {u"[:S 04 R    ]Busy now"}}, u"Busy", theme::kAlert, 2},
      {{{u"On"}, {u"Off"}, {u"[:S FF B    ]Idle"}}, u"Idle", theme::kText, 2},
      {{{u"[:C 05"}, {u"Off"}, {u"[:S"}}, u"[:C 05", theme::kText, 3},
      {{{u""}}, u"", theme::kText, 1},
  };
  for (const Case& test : cases) {
    SetOptions(combo(), {test.options});
    combo().SetState(ControlState::kNormal);
    EXPECT_EQ(combo().GetTextView().GetText(), test.shown);
    EXPECT_EQ(combo().GetTextView().GetView().GetForegroundColor(), test.color);
    EXPECT_EQ(combo().GetList().GetRowCount(), test.rows);
    // A status shown in place of the option takes the border away.
    EXPECT_EQ(combo().GetView().GetBorder(), test.shown != u"Busy" && test.shown != u"Idle");
  }
}

TEST_F(ComboBoxTest, PoolUseIsFlatOverManyValues) {
  // Returns the heap bytes in use after so many changes. Options run from 3 to 12 and the choice
  // from 0 to 2, so the choice exists in the shortest list too.
  const auto change = [&](int times) {
    for (int i = 0; i < times; ++i) {
      SetOptions(combo(), NumberedOptions(3 + i % 10), i % 3);
      Type(u"\r");
      Press(SCAN_ESC);
      // The fake screen's record of blts would otherwise grow from round to round and be counted
      // as a leak.
      firmware.screen.ClearBlts();
    }
    return __sanitizer_get_current_allocated_bytes();
  };
  // Twenty rounds go through each number of options twice and fill whatever is kept for reuse, so
  // 200 more must not raise the figure.
  const size_t warm = change(20);
  EXPECT_LE(change(200), warm);
}

// What a list shows, and what it would show on opening.
struct ListState {
  size_t rows;
  size_t selected;
  size_t highlight;
  WidgetFrame frame;
  bool shadow;
  Size size;
  // This list and the two after it run side by side, with one entry for each row view that exists.
  std::vector<std::u16string> texts;
  std::vector<Color> text_colors;
  std::vector<Color> backgrounds;

  friend bool operator==(const ListState&, const ListState&) = default;
};

void PrintTo(const ListState& state, std::ostream* out) {
  *out << state.rows << " rows, selected " << state.selected << ", lit " << state.highlight << ", "
       << state.size.width << " x " << state.size.height << ", " << state.texts.size() << " made";
}

ListState StateOf(CDropDownList& list) {
  ListState state{list.GetRowCount(), list.GetSelected(),         list.GetHighlight(),
                  list.GetFrame(),    list.GetView().GetShadow(), list.GetView().GetSize()};
  // A closed list that was never opened has made no rows.
  for (CViewNode& row : list.GetContentView().children()) {
    const CListItem& item = static_cast<CListItem&>(*ControlOf(&row));
    state.texts.emplace_back(item.GetTextView().GetText());
    state.text_colors.push_back(item.GetTextView().GetView().GetForegroundColor());
    state.backgrounds.push_back(row.GetBackgroundColor());
  }
  return state;
}

// A box builds its list when it is first needed. Whether that is at once, on a first read or on a
// first opening, the list holds the same, whatever the box was told before.
TEST_F(OptionsTest, AListBuiltWhenFirstNeededHoldsWhatOneBuiltAtOnceHolds) {
  const Properties look{Sized{240, 34},
                        property::kSelectable(true),
                        property::kShadow(false),
                        property::kBorderColor.focused(0xFF00FF00),
                        property::kTextColor.disabled(0xFF808080),
                        property::kListBackground.normal(0xFF203040),
                        property::kRowTextColor.normal(0xFFC0C0C0)};
  const OptionList status{{{u"On"}, {u"Off"}, {u"[:S 04 R    ]Busy"}}};
  const std::function<void(CComboBox&)> histories[] = {
      [](CComboBox& box) { SetOptions(box, NumberedOptions(4), 2); },
      // Changed from elsewhere: fewer options, then a choice beyond them, which the list ignores.
      [](CComboBox& box) {
        SetOptions(box, NumberedOptions(6), 5);
        SetOptions(box, NumberedOptions(3), 1);
        box.SetDisplayValue(7);
      },
      // The status entry is shown, and is no choice.
      [&](CComboBox& box) {
        SetOptions(box, status, 1);
        box.SetDisplayValue(2);
      },
      // A value without options leaves the list with the last ones.
      [](CComboBox& box) {
        SetOptions(box, NumberedOptions(3), 2);
        box.SetValue({});
      },
      // A second look, after the value.
      [this](CComboBox& box) {
        SetOptions(box, NumberedOptions(3), 1);
        Bind(box, {property::kListBackground.normal(0xFF402020), property::kShadow(true)});
      },
  };
  for (const auto& history : histories) {
    auto& at_once = MakeViewObject<CComboBox>(root());
    // Called for its effect: the list is built here, before look and options arrive.
    at_once.GetList();
    Bind(at_once, look);
    auto& read = Add<CComboBox>(root(), look);
    auto& opened = Add<CComboBox>(root(), look);
    std::vector<ListState> states;
    for (CComboBox* box : {&at_once, &read, &opened}) {
      history(*box);
      // GetList() would itself build the list, so the third box is left out and its list comes
      // from the opening.
      if (box != &opened) states.push_back(StateOf(box->GetList()));
      MoveFocusTo(&box->GetView());
      Press(u'\r');
      EXPECT_TRUE(box->IsOpen());
      states.push_back(StateOf(box->GetList()));
      Press(SCAN_ESC);
    }
    // at_once and read leave two states each, before and after opening, and opened leaves one. So
    // 0 and 2 are the early states, and 1, 3 and 4 the open ones.
    EXPECT_EQ(states[0], states[2]) << "read before any opening";
    EXPECT_EQ(states[1], states[3]);
    EXPECT_EQ(states[1], states[4]) << "first opened";
    for (CComboBox* box : {&at_once, &read, &opened}) root().RemoveChild(box->GetView());
  }
}

// A closed box reads the option that it shows, and the third of three, which may be a status. The
// rest are read once, when the list is first needed, and a list once built reads what it is given.
TEST_F(OptionsTest, ABoxReadsTheOptionsOfAReadingWhenItNeedsThem) {
  const std::vector<std::u16string> texts = {u"Auto", u"Low", u"Mid", u"High", u"Max", u"Off"};
  // A look of one lot: a second would build the list.
  const Properties look{Sized{240, 34}, property::kSelectable(true),
                        property::kTextColor.normal(theme::kText)};
  const std::function<void(CComboBox&)> needs[] = {
      [&](CComboBox& box) {
        MoveFocusTo(&box.GetView());
        Press(u'\r');
        EXPECT_EQ(StateOf(box.GetList()).texts, texts);
      },
      [&](CComboBox& box) {
        MoveFocusTo(&box.GetView());
        Type(u"+");
        EXPECT_THAT(Choices(), ElementsAre(2));
      },
      [&](CComboBox& box) { EXPECT_EQ(box.GetList().GetRowCount(), texts.size()); },
  };
  for (const auto& need : needs) {
    auto& box = Add<CComboBox>(root(), look);
    std::vector<int> reads;
    SetOptions(box, ReadAsWanted(texts, &reads), 4);
    EXPECT_EQ(box.GetTextView().GetText(), u"Max");
    // With six options the third gets no early look; just the shown one, index 4, has been read.
    EXPECT_THAT(reads, ElementsAre(0, 0, 0, 0, 1, 0));
    box.SetDisplayValue(1);
    EXPECT_THAT(reads, ElementsAre(0, 1, 0, 0, 1, 0));
    need(box);
    // Whatever the need was, the four options still unread are read now, and the two read earlier
    // are not read again.
    EXPECT_THAT(reads, Each(1));
    Press(SCAN_ESC);
    SetOptions(box, ReadAsWanted(texts, &reads), 5);
    EXPECT_THAT(reads, Each(1));
    EXPECT_EQ(box.GetTextView().GetText(), u"Off");
    root().RemoveChild(box.GetView());
    // Choices() looks at the whole of reports, so a choice left here would turn up in the next
    // round.
    reports.clear();
  }

  auto& status = Add<CComboBox>(root(), look);
  std::vector<int> reads;
  // With exactly three options the third is read to see whether it is a status. It is, so Busy is
  // shown in place of On, Off stays unread, and two rows remain.
  SetOptions(status, ReadAsWanted({u"On", u"Off", u"[:S 04 R    ]Busy"}, &reads), 0);
  EXPECT_EQ(status.GetTextView().GetText(), u"Busy");
  EXPECT_THAT(reads, ElementsAre(1, 0, 1));
  EXPECT_EQ(status.GetList().GetRowCount(), 2U);
}

class DropDownListTest : public OptionsTest {
 protected:
  DropDownListTest() {
    SetOptions(list, NumberedOptions(5), 4);
    MoveFocusTo(&list.GetView());
  }

  CDropDownList& list = Add<CDropDownList>(
      root(),
      {Box{50, 50, 250, 300}, property::kSelectable(true), property::kCloseOnClickOutside(true)});
};

TEST_F(DropDownListTest, ARefillRemovesAndRestylesRows) {
  const int row_height = RowOf(list, 0).GetHeight();
  // Five rows shrink to three and the chosen row 4 is gone, so the choice falls to the last, 2. In
  // the prefix the first colour is for the text and the second for the row.
  list.SetValue(OptionList{{{u"[:C 03 FFFF0000 FF000080]Red"}, {u""}, {u"Plain"}}});
  EXPECT_EQ(RowOf(list, 2).GetNextSibling(), nullptr);
  EXPECT_EQ(list.GetView().GetHeight(), 3 * row_height + 8);
  EXPECT_EQ(list.GetSelected(), 2);
  ExpectHighlightInSight(list, 2);
  EXPECT_EQ(ItemOf(list, 0).GetTextView().GetText(), u"Red");
  EXPECT_EQ(RowOf(list, 0).GetBackgroundColor(), 0xFF000080);

  // The refill before coloured row 0, and a plain option has to clear that.
  list.SetValue(NumberedOptions(2));
  EXPECT_EQ(RowOf(list, 0).GetBackgroundColor(), kNoColor);
  EXPECT_EQ(ItemOf(list, 0).GetTextView().GetView().GetForegroundColor(), theme::kText);

  list.SetValue(OptionList{});
  Type(u"+\r");
  Press(SCAN_END);
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(DropDownListTest, HoldsMoreOptionsThanAByteCounts) {
  // Past 255 on purpose: an index kept in a byte would turn 299 into 43.
  SetOptions(list, NumberedOptions(300), 298);
  Press(SCAN_DOWN);
  ExpectHighlightInSight(list, 299);
  Press(u'\r');
  EXPECT_THAT(Choices(), ElementsAre(299));
}

TEST_F(DropDownListTest, OnlyEscAndClicksOutsideDismissIt) {
  // A choice neither closes a list that stands alone nor moves its selection: after Esc the
  // highlight is on 4 again, and the last Enter reports 4.
  Click(RowOf(list, 1));
  Press(SCAN_ESC);
  ExpectHighlightInSight(list, 4);
  Click(Point{600, 600});
  Press(u'\r');
  EXPECT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kActivated, CallbackCode::kDismissed,
                                           CallbackCode::kDismissed, CallbackCode::kActivated));
  EXPECT_THAT(Choices(), ElementsAre(1, 4));
}

}  // namespace
}  // namespace orvo::test
