// The containers and the lists, all live. Tab goes from one to the next.
#include "platform/runtime/debug.h"
#include "tests/gallery/gallery.h"
#include "toolkit/containers/flow_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/item_row_container.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/containers/reorder_list_container.h"
#include "toolkit/containers/sliding_panel_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/default_looks.h"
#include "toolkit/widgets/static_text.h"

namespace orvo::test {
namespace {

constexpr PropertyRecord kOnPanel = property::kBackground.normal(theme::kPanel);
constexpr int kCaptionHeight = 22;

std::u16string Numbered(std::u16string_view stem, int number) {
  return std::u16string(stem) + u' ' + Int64ToDecimalText(number);
}

// The texts count from 1 but the entries from 0, so entries[2] reads "Option 3".
OptionList Options(int count) {
  OptionList options;
  for (int i = 1; i <= count; ++i) options.entries.push_back({Numbered(u"Option", i)});
  return options;
}

// The box is that of the control alone. The caption goes 22 above it, so a box at y 84 has its
// caption at 62, and whoever picks a box must leave that room free.
template <typename Control>
Control& AddCaptioned(Sheet& sheet, std::u16string_view caption, Box box, const Properties& more) {
  sheet.Caption({box.x, box.y - kCaptionHeight}, caption);
  return sheet.Add<Control>({box, more});
}

// Adds to the parent's content view, so the result can itself be the parent of another call, as
// AddTree does with its nodes.
template <typename Control>
Control& AddLive(CControl& parent, std::u16string_view text, const Properties& properties) {
  auto& control = Sheet::AddTo<Control>(parent.GetContentView(), properties);
  Show(control, ValueKind::kString, text);
  MakeLive(control);
  return control;
}

// Starts with value 0. On an activation the callback prints the choice and writes it back to the
// control. It holds the control by reference, so it must not run after the control is gone, and it
// expects an activation to carry a number.
void ShowOptions(CControl& control, OptionList options) {
  Show(control, ValueKind::kOptionString, 0, std::move(options));
  control.SetCallback([&control](BoundRecord*, ControlReport& report) {
    if (report.code != CallbackCode::kActivated) return;
    DebugPrint("gallery: chose %d\n", *report.value.number());
    control.SetDisplayValue(report.value);
  });
}

void AddSettings(Sheet& sheet) {
  // The box has room for 12 row heights and gets 60 rows, so most of them can be reached only by
  // scrolling.
  auto& list = AddCaptioned<CVerticalListContainer>(
      sheet, u"Vertical list of item rows", {24, 84, 400, 12 * theme::kRowHeight}, kOnPanel);
  // Lives until the function returns, and so covers the adding of every row.
  const LayoutHold once(list.GetContentView());
  for (int i = 1; i <= 60; ++i) {
    auto& row = Sheet::AddTo<CItemRowContainer>(
        list.GetContentView(),
        {Sized{384, theme::kRowHeight}, Spacing{.start = {theme::kPadding, 3}}, look::kFocusTints});
    Show(Sheet::AddTo<CStaticText>(
             row.GetContentView(),
             {Sized{200, theme::kFieldHeight}, property::kTextVAlign(Alignment::kCenter)}),
         ValueKind::kString, Numbered(u"Setting", i));
    auto& combo = Sheet::AddTo<CComboBox>(row.GetContentView(), {});
    ShowOptions(combo, Options(12));
    MakeLive(combo);
  }
}

// The ids 1 to 12 are collected in the order the buttons are added and match the numbers in their
// captions. That lets a printed order be compared with what the list shows.
void AddReorderList(Sheet& sheet) {
  auto& list = AddCaptioned<CReorderListContainer>(sheet, u"Reorder list",
                                                   {448, 84, 240, 12 * theme::kRowHeight},
                                                   {kOnPanel, VerticalList{8, 4}});
  RowIds ids;
  for (uint16_t id = 1; id <= 12; ++id) {
    // The button starts at 8 and is 216 wide, which leaves 16 of the list's 240 free on the right.
    AddLive<CButton>(list, Numbered(u"Drive", id), {Box{8, 0, 216, theme::kButtonHeight}});
    ids.push_back(id);
  }
  list.SetDisplayValue(ids);
  list.SetCallback([](BoundRecord*, ControlReport& report) {
    std::u16string order = u"order";
    // Each pass appends one id to the text so far, giving "order 2 1 3" for the ids 2, 1 and 3.
    for (const uint16_t id : report.value.ids()) order = Numbered(order, id);
    DebugPrint("gallery: %s\n", order);
  });
}

// Each of the four forms holds a question and an inner form with a question of its own, 16 nodes
// in all. Branches are expandable, while leaves carry the trailing add image instead.
void AddTree(Sheet& sheet) {
  auto& list = AddCaptioned<CVerticalListContainer>(sheet, u"Tree", {712, 84, 288, 184}, kOnPanel);
  const Properties branch{property::kExpandable(true)};
  const Properties leaf{property::kTrailingImage(Image::kTreeAdd),
                        property::kTrailingHoverImage(Image::kTreeAddHover)};
  for (int i = 1; i <= 4; ++i) {
    auto& form = AddLive<CTreeNodeContainer>(list, Numbered(u"Form", i), branch);
    AddLive<CTreeNodeContainer>(form, u"Question", leaf);
    auto& inner = AddLive<CTreeNodeContainer>(form, u"Inner form", branch);
    AddLive<CTreeNodeContainer>(inner, u"Inner question", leaf);
    // Only the first form is opened, after its children are in place, so the page shows both an
    // open and closed forms.
    if (i == 1) form.Expand();
  }
}

void AddDropDownList(Sheet& sheet) {
  auto& list = AddCaptioned<CDropDownList>(sheet, u"Drop-down list", {712, 308, 288, 184},
                                           property::kFitRows(false));
  OptionList options = Options(8);
  // Replaces "Option 3" to show an entry with a colour prefix. It has to happen before
  // ShowOptions, which takes the list over.
  options.entries[2].text = u"[:C 08 FFFFFFFF FF7A1028]Coloured";
  ShowOptions(list, options);
  MakeLive(list);
}

void AddButtons(CControl& parent, std::u16string_view stem, int count) {
  for (int i = 1; i <= count; ++i) AddLive<CButton>(parent, Numbered(stem, i), {});
}

// Shows one combo box for each look. These are posed and not passed to MakeLive, and they go on
// the sheet the caller gives, which is the outer one and not the page.
void AddComboStates(Sheet& sheet) {
  sheet.Caption({24, 700 - kCaptionHeight}, u"Combo box in each look, and showing a status");
  int x = 24;
  for (const Look look : kEveryLook) {
    auto& combo = sheet.Add<CComboBox>({Box{x, 700, 148, theme::kFieldHeight}});
    ShowOptions(combo, Options(2));
    Pose(combo, look);
    // A width of 148 and a gap of 16. After the loop x stands one step past the last look, which
    // is where the combo box with the status entry goes.
    x += 164;
  }
  // The value starts at 0, so the box itself shows "On"; the entry with the status prefix is the
  // third in its list.
  ShowOptions(sheet.Add<CComboBox>({Box{x, 700, 148, theme::kFieldHeight}}),
              {{{u"On"}, {u"Off"}, {u"[:S 06 R    ]Locked"}}});
}

}  // namespace

// Puts the live containers on a sheet of their own inside a page container that navigates among
// siblings. The row of posed combo boxes is added to the outer sheet, so it is not part of that
// page.
void FillContainersPage(Sheet& outer) {
  auto& page =
      outer.Add<CPageContainer>({Sized{theme::kDesignSize.width, theme::kDesignSize.height},
                                 property::kNavigationMode(NavigationMode::kSiblings)});
  Sheet sheet(page.GetView());
  AddSettings(sheet);
  AddReorderList(sheet);
  AddTree(sheet);
  AddDropDownList(sheet);
  // The buttons go into the container that AddCaptioned returns, so the container places them;
  // they are given no box of their own.
  AddButtons(AddCaptioned<CHorizontalListContainer>(sheet, u"Horizontal list",
                                                    {24, 532, 664, theme::kButtonHeight},
                                                    HorizontalList{.gap = theme::kTightGap}),
             u"Tab", 8);
  AddButtons(AddCaptioned<CFlowContainer>(sheet, u"Flow container", {24, 608, 664, 52},
                                          {kOnPanel, Spacing{{8, 8}, {8, 8}}}),
             u"Tile", 5);
  AddButtons(
      AddCaptioned<CSlidingPanelContainer>(sheet, u"Sliding panel: touch its top right corner",
                                           {712, 532, 288, 128}, {kOnPanel, VerticalList{24, 8}}),
      u"Tool", 2);
  AddComboStates(outer);
}

}  // namespace orvo::test
