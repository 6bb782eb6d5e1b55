/*
 * Builds, lays out and shows dialogs: a shaded screen with a band across it that holds a title, a
 * message, the caller's rows and a line of buttons. BuildDialog joins the frame and the rows, and
 * FitDialog places them when the page is shown. ShowDialog returns at once and keeps the page in
 * g_dialogs, while RunModalDialog runs a nested loop until EndModalDialog gives an answer. Modal
 * dialogs can be nested, and ShowCoveredPage finds what lies beneath.
 */
#include "setup_app/dialogs/dialog_frame.h"

#include "core/strings/hii_strings.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/text/glyph_runs.h"

namespace orvo {
namespace {

constexpr int kBandPadding = 7 * theme::kGrid;
constexpr int kGapBelowTitle = 3 * theme::kGrid;
constexpr int kGapAboveButtons = 7 * theme::kGrid;
constexpr int kButtonGap = 10;
constexpr int kEdgeHeight = 2;

constexpr PageDescriptor kFrame[] = {
    {{}, {}, LayoutType::kDialog, {look::kWholeScreen}, {.on_show = FitDialog}},
    {DialogPart::kShade,
     {},
     LayoutType::kPage,
     {look::kWholeScreen, property::kBackground.normal(theme::kScrim)}},
    {DialogPart::kBand,
     {},
     LayoutType::kImagePanel,
     {property::kWidth(theme::kDesignSize.width),
      property::kBackground.normal(theme::kDialogBand)}},
    {DialogPart::kEdge,
     {},
     LayoutType::kImagePanel,
     {Sized{theme::kDesignSize.width, kEdgeHeight},
      property::kBackground.normal(theme::kDialogOutline)}},
    {DialogPart::kTitle,
     {},
     LayoutType::kStaticText,
     {look::kText, look::kDialogRow, property::kTextSize(theme::kDialogTitleSize),
      property::kFont(&theme::kBoldFont), property::kAutoHeight(true)}},
    {DialogPart::kMessage,
     {},
     LayoutType::kStaticText,
     {look::kDialogText, look::kDialogRow, property::kAutoHeight(true)}},
};

struct ModalDialog {
  Ref<PageNode> page;
  // Stays empty when the dialog ends without a choice.
  std::optional<size_t> answer;
};

struct OpenDialogs {
  // Holds the page of the last ShowDialog until another dialog takes its place.
  Ref<PageNode> kept;
  ModalDialog* innermost = nullptr;  // On the stack of RunModalDialog.
};

SessionState<OpenDialogs> g_dialogs;

// These parts lie behind the content. Counting them as rows would add their heights to the band
// that they are meant to fit.
bool IsBackdrop(const PageNode& node) {
  return node.id == DialogPart::kShade || node.id == DialogPart::kBand ||
         node.id == DialogPart::kEdge;
}

struct PlacedRow {
  CViewNode* view;
  int y;  // From the top of the band.
};

// From the right, each as wide as its label needs. One with a place of its own keeps that.
void PlaceButtons(PageNode& dialog, int y) {
  int right = ScaleX(kDialogLeft + kDialogWidth);
  // Going backwards puts the last button of the table at the right edge: in a table of "Ok" and
  // "Cancel", "Cancel" is the rightmost.
  for (auto node = dialog.children.rbegin(); node != dialog.children.rend(); ++node) {
    PageNode& button = **node;
    if (button.layout != LayoutType::kButton || IsNodeHidden(button) || !button.widget) continue;
    CViewNode& view = *ViewOf(button);
    const int label =
        MeasureTextWidth(button.item.shown.text().value_or(u""), button.widget->style().font);
    // The design width is the least; a longer label widens the button by its own width and padding
    // on both sides.
    view.SetWidth(
        std::max(ScaleX(theme::kDialogButtonSize.width), label + ScaleX(2 * theme::kPadding)));
    if (!PropertyList(button.properties).Find(property::kX)) view.SetX(right - view.GetWidth());
    view.SetY(y);
    // The next button starts from where this one really stands, even when it kept a place of its
    // own.
    right = view.GetX() - ScaleX(kButtonGap);
  }
}

// A message from another driver may be of any length, and the buttons must stay in sight.
void CutMessage(PageNode& dialog) {
  constexpr int kLine = theme::kDialogTextSize + theme::kTightGap;
  constexpr int kHighestMessage = 24 * kLine;
  constexpr int kHighestBesideList = 11 * kLine;
  constexpr int kHighestTitle = 3 * (theme::kDialogTitleSize + theme::kTightGap);
  // A list needs height too, so beside one the message gets 11 lines at most instead of 24.
  const bool has_list = std::any_of(dialog.children.begin(), dialog.children.end(), [](auto& node) {
    return node->layout == LayoutType::kDropDownList;
  });
  const auto cut = [&dialog](DialogPart part, int height) {
    PageNode& text = NodeOf(dialog, part);
    if (!text.widget || ViewOf(text)->GetHeight() <= ScaleY(height)) return;
    // Automatic height goes off first, so that the fixed height below can hold. A text that
    // already fits keeps its automatic height.
    ApplyPropertyTable(text, Properties{property::kAutoHeight(false)});
    ViewOf(text)->SetHeight(ScaleY(height));
  };
  cut(DialogPart::kTitle, kHighestTitle);
  cut(DialogPart::kMessage, has_list ? kHighestBesideList : kHighestMessage);
}

void FillDialogTexts(PageNode& dialog, std::u16string_view title, std::u16string_view message) {
  NodeOf(dialog, DialogPart::kTitle).item.value = title;
  NodeOf(dialog, DialogPart::kMessage).item.value = message;
  // Errors are known by the title's text, not by a flag: a dialog whose title reads the same as
  // kError gets the alert colour on its edge.
  if (title == TextOf(Text::kError)) {
    ApplyPropertyTable(NodeOf(dialog, DialogPart::kEdge),
                       Properties{property::kBackground.normal(theme::kAlert)});
  }
}

}  // namespace

Ref<PageNode> BuildDialog(PageTable lines, std::u16string_view title, std::u16string_view message) {
  // The frame has to exist before its texts can be filled in, and the caller's rows are added
  // behind the frame's own nodes, so they are laid out below the message.
  Ref<PageNode> dialog = BuildPage(kFrame);
  FillDialogTexts(*dialog, title, message);
  AppendNodes(*dialog, lines);
  return dialog;
}

void FitDialog(PageNode& dialog) {
  // The texts are cut before the rows are measured, or the band would be sized for their full
  // length. Rows are first placed relative to the band, because its top depends on the total
  // height.
  CutMessage(dialog);
  std::vector<PlacedRow> rows;
  bool has_buttons = false;
  int height = ScaleY(kBandPadding);
  int gap = 0;
  for (const Ref<PageNode>& node : dialog.children) {
    CViewNode* view = ViewOf(*node);
    if (view == nullptr || IsBackdrop(*node) || IsNodeHidden(*node)) continue;
    if (node->layout == LayoutType::kButton) {
      // Buttons share one line at the bottom, so they add no row here and their height is added
      // once after the loop.
      has_buttons = true;
    } else if (view->GetHeight() > 0) {
      rows.push_back({view, height + gap});
      height += gap + view->GetHeight();
      // The gap is added when a further row follows, so an empty message, which has no height,
      // leaves no double space.
      gap = ScaleY(node->id == DialogPart::kTitle ? kGapBelowTitle : theme::kPadding);
    }
  }
  const int buttons = height + ScaleY(kGapAboveButtons);
  if (has_buttons) height = buttons + ScaleY(theme::kDialogButtonSize.height);
  height += ScaleY(kBandPadding);

  // A dialog that is too high loses its top, never its buttons.
  const int spare = ScaleY(theme::kDesignSize.height) - height;
  // On a screen 1000 high a band of 600 starts at 200. One of 1100 starts at -100 and so still
  // ends at the lower edge.
  const int top = spare > 0 ? spare / 2 : spare;
  for (const PlacedRow& row : rows) row.view->SetY(top + row.y);
  PlaceButtons(dialog, top + buttons);
  ViewOf(NodeOf(dialog, DialogPart::kEdge))->SetY(top);
  CViewNode& band = *ViewOf(NodeOf(dialog, DialogPart::kBand));
  band.SetY(top);
  band.SetHeight(height);
}

void ShowDialog(Ref<PageNode> dialog, NodeId focus) {
  // The one before goes only now, so that it is told that it has been left.
  Ref<PageNode> before = std::exchange(g_dialogs->kept, dialog);
  ShowPageNode(*dialog, focus ? FindNodeById(*dialog, focus) : nullptr);
  // A dialog that is shown a second time is also the one before, and must not be freed while it is
  // on the screen.
  if (before.get() != dialog.get()) FreePageTree(before);
}

std::optional<size_t> RunModalDialog(Ref<PageNode> dialog, NodeId focus) {
  ModalDialog modal{std::move(dialog), std::nullopt};
  // The earlier modal dialog is remembered on this call's stack, which makes a chain of nested
  // dialogs without a list.
  ModalDialog* const outer = std::exchange(g_dialogs->innermost, &modal);
  ShowPageNode(*modal.page, focus ? FindNodeById(*modal.page, focus) : nullptr);
  CGuiApplication::Instance().ForgetButtons();
  CGuiApplication::Instance().RunNested();
  // This must come before ShowCoveredPage, which reads innermost and would otherwise show the
  // dialog that is just ending. The page is freed only after another has taken its place.
  g_dialogs->innermost = outer;
  ShowCoveredPage();
  FreePageTree(modal.page);
  return modal.answer;
}

void EndModalDialog(std::optional<size_t> answer) {
  // Without a modal dialog there is no nested loop to end, and the call does nothing.
  if (g_dialogs->innermost == nullptr) return;
  g_dialogs->innermost->answer = answer;
  // RunModalDialog goes on once the nested loop has returned, and reads the answer stored above.
  CGuiApplication::Instance().QuitNested();
}

void ShowCoveredPage() {
  const ModalDialog* modal = g_dialogs->innermost;
  modal != nullptr ? ShowPageNode(*modal->page) : ShowCurrentPage();
}

}  // namespace orvo
