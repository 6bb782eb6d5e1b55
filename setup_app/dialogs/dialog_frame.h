// What all dialogs share: a band across the dimmed screen, as high as its content, with a title, a
// message, the dialog's own rows under each other, and its buttons on the right.
//
//   constexpr PageDescriptor kPicker[] = {
//       DialogList(Node::kDrives, {.describe = ListDrives, .on_activate = UseDrive}),
//       DialogButton(Text::kCancel, ShowCurrentPage),
//   };
//   ShowDialog(BuildDialog(kPicker, TextOf(Text::kSelectUsbDrive)));
#pragma once

#include "setup_app/tree/page_table.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {

enum class DialogPart { kShade, kBand, kEdge, kTitle, kMessage };

// The column in which the rows stand.
inline constexpr int kDialogLeft = 225;
inline constexpr int kDialogWidth = 565;

namespace look {

// A row gives its height or fits its text; the frame places it.
inline constexpr PropertyTable<2> kDialogRow{property::kX(kDialogLeft),
                                             property::kWidth(kDialogWidth)};

inline constexpr Properties kDialogText{kText, property::kTextSize(theme::kDialogTextSize)};

inline constexpr Properties kDialogButton{
    kPushButton,
    property::kTextSize(theme::kDialogTextSize),
    property::kHeight(theme::kDialogButtonSize.height),
    property::kBorderColor.normal(theme::kDialogOutline),
    Looks(property::kFillColor, {.normal = theme::kDialogBand,
                                 .focused = theme::kDialogButtonFocus,
                                 .hover_focused = theme::kAccent}),
    Looks(property::kTextColor,
          {.focused = theme::kTextOnAccent, .hover_focused = theme::kTextOnAccent})};

inline constexpr Properties kDialogList{kDialogText, kOutline,
                                        property::kFillColor.normal(theme::kField)};

inline constexpr Properties kDialogField{kEditField, property::kHeight(8 * theme::kGrid)};

}  // namespace look

constexpr PageDescriptor DialogButton(Text text, ItemHandler<void, const DisplayValue&> handler,
                                      NodeId id = {}) {
  return {id, {}, LayoutType::kButton, look::kDialogButton, {.text = text, .on_activate = handler}};
}

// As high as its first ten rows.
constexpr PageDescriptor DialogList(NodeId id, const ItemDescriptor& item) {
  return {id, {}, LayoutType::kDropDownList, {look::kDialogList, look::kDialogRow}, item};
}

// The lines without a parent are the rows and the buttons. An empty text takes no room.
Ref<PageNode> BuildDialog(PageTable lines, std::u16string_view title,
                          std::u16string_view message = {});

// Is due when a row has changed its height while the dialog is shown.
void FitDialog(PageNode& dialog);

// Shows a dialog, or any other page that is built for one opening, and keeps it until the next.
// The main loop goes on; ShowCurrentPage closes it.
void ShowDialog(Ref<PageNode> dialog, NodeId focus = {});

// Shows the dialog until EndModalDialog, and then the modal dialog or the page that it covered.
// Nothing comes back when it was ended with Esc.
std::optional<size_t> RunModalDialog(Ref<PageNode> dialog, NodeId focus = {});
void EndModalDialog(std::optional<size_t> answer);
inline void CancelModalDialog() { EndModalDialog(std::nullopt); }

// The innermost modal dialog or, without one, the current page.
void ShowCoveredPage();

}  // namespace orvo
