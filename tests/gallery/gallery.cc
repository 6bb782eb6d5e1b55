/*
 * Turns the gallery's pages and wires up the widgets on them. ShowPage replaces the view of the
 * old page, fills the new one through a Sheet, then settles the focus and paints. Sheet::Bind
 * gives each widget the shared record, its scaled properties and a callback, in which TakeReport
 * logs an activated value and writes it back to the widget. Bind has to come before Pose, as it
 * ends by setting the normal state. Keys arrive in OnKeyAction, which turns the page itself and
 * leaves Tab to OnEvent, where the focus is moved.
 */
#include "tests/gallery/gallery.h"

#include "platform/runtime/debug.h"
#include "toolkit/application/application.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/static_text.h"

namespace orvo::test {
namespace {

constexpr GalleryPage kPages[] = {
    {"controls", u"Controls in every state", FillControlsPage},
    {"displays", u"Displays, pictures and open editors", FillDisplaysPage},
    {"containers", u"Containers and lists", FillContainersPage},
    {"pages", u"Pages and dialogs", FillPagesPage},
};

// Every widget that goes through Bind shares it, so it has to outlive the pages.
constinit BoundRecord record;

void TakeReport(CControl& control, const ControlReport& report) {
  if (report.code != CallbackCode::kActivated) return;
  const std::optional<std::u16string> text = ValueToText(report.value, control.GetValueKind());
  DebugPrint("gallery: activated [%s]\n", text.value_or(u""));
  // Without a text the log shows empty brackets and the widget keeps what it displayed.
  if (text) control.SetDisplayValue(report.value);
}

}  // namespace

std::span<const GalleryPage> GalleryPages() { return kPages; }

void Sheet::Bind(CControl& control, const Properties& properties) {
  control.BindRecord(&record);
  // Callers give unscaled measures; scaling them beforehand would scale them twice.
  control.ApplyProperties(ScaleProperties(properties));
  control.SetCallback(
      [&control](BoundRecord*, ControlReport& report) { TakeReport(control, report); });
  control.SetState(ControlState::kNormal);
}

void Sheet::Caption(At at, std::u16string_view text) {
  Show(Add<CStaticText>({at, property::kAutoSize(true), property::kTextSize(theme::kSmallSize),
                         property::kTextColor.normal(theme::kLabelText)}),
       ValueKind::kString, text);
}

void Show(CControl& control, ValueKind kind, DisplayValue value, ValueDescription description) {
  // The limits and the kind go in ahead of the value, so the widget has them when it arrives.
  control.SetValue(std::move(description));
  control.SetValueKind(kind);
  control.SetDisplayValue(std::move(value));
}

void MakeLive(CControl& control) {
  control.SetSelectable(true);
  control.RegisterForFocus();
}

void Pose(CControl& control, Look look) {
  if (look == Look::kDisabled) control.SetState(ControlState::kDisabled);
  if (look == Look::kHover || look == Look::kHoverFocused) control.OnPointerMove({});
  if (look == Look::kFocused || look == Look::kHoverFocused) control.OnFocus();
  CRedrawManager::Instance().SetCursorImage(Image::kCursor);
}

Gallery::Gallery(CViewNode& parent) : CControl(parent) {
  GetView().SetSize(parent.GetSize());
  GetView().ShowImage(Image::kBackground);
  CRedrawManager::Instance().SetFallbackKeyView(&GetView());
}

void Gallery::ShowPage(size_t index) {
  // Wraps, so F2 on the last of the four pages, index 3, asks for 4 and gets page 0.
  index_ = index % std::size(kPages);
  // Done before the old view is removed, so that the focus list is not left with widgets of a page
  // that is gone.
  CGuiApplication::Instance().ClearFocusables();
  if (page_) GetView().RemoveChild(*page_);
  page_ = &CViewNode::Create(GetView());
  page_->SetSize(GetView().GetSize());

  Sheet sheet(*page_);
  Show(sheet.Add<CStaticText>({At{theme::kPageMargin, theme::kPadding}, property::kAutoSize(true),
                               property::kTextSize(theme::kTitleSize)}),
       ValueKind::kString, kPages[index_].title);
  kPages[index_].fill(sheet);
  CFocusManager::Instance().EnsureFocus();
  CGuiApplication::Instance().PaintNow();
  DebugPrint("gallery: page %a\n", kPages[index_].name);
}

bool Gallery::OnKeyAction(KeyAction action) {
  if (action == KeyAction::kEscape) CGuiApplication::Instance().Quit();
  if (action == KeyAction::kTab) OnEvent(WidgetEvent::kTab);
  if (GetKeyScanCode() == SCAN_F2) ShowPage(index_ + 1);
  return true;
}

void Gallery::OnEvent(WidgetEvent event) {
  const bool onward = event == WidgetEvent::kDown || event == WidgetEvent::kTab;
  if (!onward && event != WidgetEvent::kUp) return;
  CViewNode* next = FindFocusable(onward ? FocusQuery::kNext : FocusQuery::kPrevious);
  // Past either end the search starts again from the other. If that finds nothing too, the focus
  // stays where it is.
  if (next == nullptr) next = FindFocusable(onward ? FocusQuery::kFirst : FocusQuery::kLast);
  if (next != nullptr) CGuiApplication::Instance().SetFocus(*next);
}

}  // namespace orvo::test
