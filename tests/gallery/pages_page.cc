// The roots of a screen: a setup page, whose strip of tabs takes Left and Right from anywhere in
// it, and a dialog, out of which neither the arrows nor Tab can take the focus.
#include "platform/runtime/debug.h"
#include "tests/gallery/gallery.h"
#include "toolkit/application/application.h"
#include "toolkit/containers/dialog_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/item_row_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/combo_box.h"
#include "toolkit/widgets/default_looks.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/static_text.h"
#include "toolkit/widgets/toggle_switch.h"

namespace orvo::test {
namespace {

constexpr int kLeft = theme::kPageMargin;
constexpr int kRight = 528;
constexpr int kTop = 84;
constexpr int kWidth = 472;
constexpr int kInset = theme::kGap;
constexpr int kRowWidth = kWidth - 2 * kInset;

constexpr PropertyTable<6> kFramed{
    property::kFill(true),
    property::kBorder(true),
    property::kFrameInset(0),
    property::kCornerRadius(theme::kCornerRadius),
    property::kFillColor.normal(theme::kPanel),
    property::kBorderColor.normal(theme::kHairline),
};
// Repeats the fill colour after the table, so that it replaces the table's while the other five
// entries stay.
constexpr Properties kRaised{kFramed, property::kFillColor.normal(theme::kRaisedPanel)};

constexpr std::u16string_view kTabs[] = {u"Main", u"Tuning", u"Boot", u"Tools", u"Exit"};
constexpr std::u16string_view kChoiceRows[] = {
    u"Secure Boot",
    u"Above 4G Decoding",
    u"Resizable BAR",
    u"SR-IOV",
    u"IOMMU",
    u"Network Stack",
    u"USB Legacy Support",
    u"Wake on RTC",
    u"ErP Ready",
    u"Serial Console",
    u"Restore on AC Power Loss",
};

// Builds a live control inside any container, not just on the sheet itself. It is bound, then
// given its value, and registered for the focus last.
template <typename Control>
Control& AddLive(CViewNode& parent, const Properties& properties, ValueKind kind,
                 DisplayValue value, ValueDescription description = {}) {
  auto& control = Sheet::AddTo<Control>(parent, properties);
  Show(control, kind, std::move(value), std::move(description));
  MakeLive(control);
  return control;
}

void AddText(CViewNode& parent, At at, int size, Color color, std::u16string_view text) {
  Show(Sheet::AddTo<CStaticText>(parent, {at, property::kAutoSize(true), property::kTextSize(size),
                                          property::kTextColor.normal(color)}),
       ValueKind::kString, text);
}

// Puts the prompt into the row's content view first, so the control that the caller adds to the
// same view comes after it. The row itself is not made live; only that control is.
CItemRowContainer& AddRow(CViewNode& list, std::u16string_view prompt) {
  auto& row = Sheet::AddTo<CItemRowContainer>(
      list, {Sized{kRowWidth, theme::kRowHeight}, Spacing{.start = {theme::kPadding, 3}},
             look::kFocusTints});
  Show(Sheet::AddTo<CStaticText>(row.GetContentView(), {Sized{240, theme::kFieldHeight},
                                                        property::kTextVAlign(Alignment::kCenter)}),
       ValueKind::kString, prompt);
  return row;
}

// The focus goes from its first tab to its first row.
struct FocusPath {
  // Neither pointer owns its view. Both stay null until the loops in AddSetupPage reach their
  // first control.
  CViewNode* tab = nullptr;
  CViewNode* row = nullptr;
};

// The strip and the page are both children of the area; the list is inside the page, and the rows
// are inside the list.
FocusPath AddSetupPage(Sheet& sheet) {
  sheet.Caption({kLeft, kTop - 24},
                u"Setup page: Left and Right turn its tabs from anywhere in it");
  auto& area = sheet.Add<COrvoSetupPageContainer>({Box{kLeft, kTop, kWidth, 608}, kFramed});
  // Takes the place of the callback from Sheet::Bind: what the area reports is only logged, not
  // written back.
  area.SetCallback([](BoundRecord*, ControlReport& report) {
    if (report.code == CallbackCode::kItemFocused) DebugPrint("gallery: focus in a page\n");
  });

  auto& strip = Sheet::AddTo<CHorizontalListContainer>(
      area.GetView(), {Box{kInset, kInset, kRowWidth, theme::kButtonHeight},
                       HorizontalList{.gap = theme::kTightGap}, property::kLinkMarking(true)});
  FocusPath path;
  for (const std::u16string_view tab : kTabs) {
    auto& button =
        AddLive<CButton>(strip.GetContentView(), {property::kWidth(88)}, ValueKind::kString, tab);
    if (path.tab == nullptr) path.tab = &button.GetView();
  }

  // Left and Right find nothing beside the list, so its page hands them on to the strip.
  auto& page = Sheet::AddTo<CPageContainer>(area.GetView(), {Box{0, 52, kWidth, 548}});
  // Three switches, two numbers and eleven choices make 16 rows, and 16 * 34 = 544 fits the 548 of
  // the page.
  auto& list =
      Sheet::AddTo<CVerticalListContainer>(page.GetView(), {Box{kInset, 0, kRowWidth, 16 * 34}});
  CViewNode& rows = list.GetContentView();
  // Has to be a named object: it lasts until the function returns, so all rows are added under one
  // hold, whereas a temporary would end on this line.
  const LayoutHold once(rows);
  int on = 1;
  for (const std::u16string_view prompt : {u"Fast Boot", u"Wake on LAN", u"Boot Logo"}) {
    // std::exchange hands over the old value and flips it, so the switches get 1, 0, 1.
    auto& toggle = AddLive<CToggleSwitch>(AddRow(rows, prompt).GetContentView(), {},
                                          ValueKind::kBoolean, std::exchange(on, 1 - on));
    if (path.row == nullptr) path.row = &toggle.GetView();
  }
  for (const std::u16string_view prompt : {u"Boot Delay", u"Prompt Timeout"}) {
    AddLive<CEditField>(AddRow(rows, prompt).GetContentView(), {property::kWidth(120)},
                        ValueKind::kUInt8, 3, NumberRange{0, 10, 1});
  }
  const OptionList choices{{{u"Auto"}, {u"Enabled"}, {u"Disabled"}}};
  int choice = 0;
  for (const std::u16string_view prompt : kChoiceRows) {
    // Cycles through the three choices, 0, 1, 2, 0 and so on up to 10 % 3 = 1 in the eleventh row.
    // A fourth choice would stay unused until the divisor follows.
    AddLive<CComboBox>(AddRow(rows, prompt).GetContentView(), {property::kWidth(160)},
                       ValueKind::kOptionString, choice++ % 3, choices);
  }
  return path;
}

// Leaves the buttons to the caller, who places them within the dialog's own view. The box is 180
// high, so the one at 84 ends at 264, and the next caption stands at 328 - 24 = 304.
CDialogContainer& AddDialog(Sheet& sheet, int y, std::u16string_view caption,
                            std::u16string_view title, std::u16string_view message) {
  sheet.Caption({kRight, y - 24}, caption);
  auto& dialog = sheet.Add<CDialogContainer>({Box{kRight, y, kWidth, 180}, kRaised});
  AddText(dialog.GetView(), {24, 20}, theme::kDialogTitleSize, theme::kText, title);
  AddText(dialog.GetView(), {24, 56}, theme::kDialogTextSize, theme::kLabelText, message);
  return dialog;
}

void AddDialogs(Sheet& sheet) {
  const Sized button{theme::kDialogButtonSize.width, theme::kDialogButtonSize.height};
  CViewNode& save = AddDialog(sheet, kTop, u"Dialog: the arrows and Tab go round inside it",
                              u"Save & reset", u"Save the changes and reset the machine?")
                        .GetView();
  AddLive<CButton>(save, {button, At{kWidth - 304, 120}}, ValueKind::kString, u"Ok");
  AddLive<CButton>(save, {button, At{kWidth - 154, 120}}, ValueKind::kString, u"Cancel");

  CViewNode& choice = AddDialog(sheet, 328, u"Dialog with a row of choices, one of them disabled",
                                u"Boot Override", u"Start once from which device?")
                          .GetView();
  auto& row = Sheet::AddTo<CItemRowContainer>(
      choice, {Box{24, 120, kWidth - 48, button.height}, Spacing{.gap = {theme::kPadding, 0}},
               property::kRowDirection(RowDirection::kArrows)});
  for (const std::u16string_view device : {u"Drive 1", u"USB Drive", u"Network"}) {
    auto& control = AddLive<CButton>(row.GetContentView(), button, ValueKind::kString, device);
    // Comes after AddLive, because Sheet::Bind ends with the normal state. The button is still
    // registered for the focus like its neighbours.
    if (device == u"Network") control.SetState(ControlState::kDisabled);
  }
}

}  // namespace

void FillPagesPage(Sheet& sheet) {
  // Both pointers are set on return, since the lists of tabs and switches are not empty.
  const FocusPath path = AddSetupPage(sheet);
  AddDialogs(sheet);
  // The tab is then marked as the one whose page holds the focus.
  CGuiApplication::Instance().SetFocus(*path.tab);
  // Has to be the second of the two, so that the row is where the focus ends up.
  CGuiApplication::Instance().SetFocus(*path.row);
}

}  // namespace orvo::test
