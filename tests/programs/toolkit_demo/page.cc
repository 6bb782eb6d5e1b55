#include "tests/programs/toolkit_demo/page.h"

#include "platform/runtime/debug.h"
#include "toolkit/application/application.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/screen.h"
#include "toolkit/text/tooltip_panel.h"

namespace orvo::test {
namespace {

constexpr int kRowCount = 16;
constexpr Point kFirstRow{24, 96};
constexpr int kRowWidth = 640;
constexpr int kSamplesX = 700;
constexpr Point kMarkerStart{kSamplesX, 600};
constexpr Point kMarkerEnd{960, 600};

constexpr std::u16string_view kPrompts[] = {u"Memory frequency", u"Größe des Speichers",
                                            u"Порядок загрузки", u"日本語 한국어 简体中文"};

CTextView& AddText(CViewNode& parent, const Rect& box, const Font& font, Color color,
                   std::u16string_view text) {
  auto& view = MakeViewObject<CTextView>(parent);
  view.GetView().SetPosition(box.origin());
  view.GetView().SetSize(box.size());
  view.GetView().SetForegroundColor(color);
  view.SetFont(font);
  view.SetText(text);
  return view;
}

class Row final : public CResponsiveControl {
 public:
  Row(CViewNode& parent, int index) : CResponsiveControl(parent), index_(index) {
    constexpr Font kFont{theme::kBodySize};
    constexpr int kValueX = 400;
    AddText(GetLabelView(), {theme::kPadding, 0, kValueX, theme::kRowHeight}, kFont,
            theme::kLabelText, kPrompts[index % std::size(kPrompts)]);
    AddText(GetLabelView(), {kValueX, 0, kRowWidth, theme::kRowHeight}, kFont, theme::kText,
            u"Auto (4800 MHz)");
  }

  void UpdateStateColours() override {
    GetView().SetBackgroundColor(style().background[GetLook()]);
    GetView().MarkDirty();
  }

  void Draw(CBitmapSurface& surface) override {
    constexpr Rect kEdge{0, 0, theme::kFocusEdgeWidth, theme::kRowHeight};
    if (IsFocused()) FillRect(surface.canvas(kEdge), kEdge, theme::kFocusEdge);
  }

  void Activate() override { ReportIfActive(CallbackCode::kActivated, index_); }
  void OnClick(const PointerEvent&) override { Activate(); }
  void OnTertiaryDown(const PointerEvent&) override { DebugPrint("demo: double click\n"); }

  bool OnKeyAction(KeyAction action) override {
    if (action != KeyAction::kEnter) return CControl::OnKeyAction(action);
    Activate();
    return true;
  }

 private:
  int index_;
};

// A framed card that can be dragged, and has a tooltip.
class Card final : public CWidget {
 public:
  explicit Card(CViewNode& parent) : CWidget(parent) {
    SetFrame({.fill = theme::kRaisedPanel, .border = theme::kAccent});
    SetDragAction(DragAction::kMove);
    GetView().SetShadow(true);
    GetView().SetHitTarget(true);
  }

  void OnPointerMove(const PointerEvent& event) override {
    CTooltipPanel& tooltip = *CScreen::Instance().GetTooltipPanel();
    tooltip.GetView().SetPosition(event.screen + Point{0, theme::kCursorSize.height});
    tooltip.SetText(u"Drag this card anywhere");
    tooltip.GetView().SetVisible(true);
  }

  void OnPointerLeave(const PointerEvent&) override {
    CScreen::Instance().GetTooltipPanel()->GetView().SetVisible(false);
  }
};

CViewNode& AddBlock(CViewNode& parent, const Rect& box, Color color) {
  CViewNode& block = CViewNode::Create(parent);
  block.SetPosition(box.origin());
  block.SetSize(box.size());
  block.SetBackgroundColor(color);
  return block;
}

}  // namespace

DemoPage::DemoPage(CViewNode& parent) : CControl(parent) {
  GetView().SetSize(parent.GetSize());
  GetView().ShowImage(Image::kBackground);
  AddText(GetView(), {24, 24, 664, 72}, {theme::kTitleSize, theme::kBoldFont}, theme::kText,
          u"The toolkit \\x1b[;31;min colour");
  AddRows();
  AddSamples();
}

void DemoPage::AddRows() {
  for (int index = 0; index < kRowCount; ++index) {
    auto& row = MakeViewObject<Row>(GetView(), index);
    row.ApplyProperties(Properties{
        Box{kFirstRow.x, kFirstRow.y + index * theme::kRowHeight, kRowWidth, theme::kRowHeight},
        property::kSelectable(true),
        Looks(property::kBackground, {.focused = theme::kFocusTint,
                                      .hover = theme::kHoverTint,
                                      .hover_focused = theme::kFocusTint})});
    row.BindRecord(&record_);
    row.SetCallback([this](BoundRecord*, ControlReport& report) {
      DebugPrint("demo: row %d\n", report.value.number().value_or(0));
      slide_.Start();
    });
    row.SetState(ControlState::kNormal);
    row.RegisterForFocus();
  }
}

void DemoPage::AddSamples() {
  CViewNode& light = AddBlock(GetView(), {kSamplesX, 96, 1000, 300}, theme::kLabelText);
  AddText(light, {16, 8, 284, 48}, {theme::kReadingSize}, theme::kWhite, u"With a shadow")
      .GetView()
      .SetShadow(true);
  CViewNode& card = MakeViewObject<Card>(GetView()).GetView();
  card.SetPosition({kSamplesX + 30, 160});
  card.SetSize({240, 120});

  AddText(GetView(), {kSamplesX, 320, 1000, 420}, {theme::kSmallSize}, theme::kLabelText,
          u"A help text is broken at the ends of its words, so that it fills the box it was given "
          u"and never runs over its edge.\nA line feed always ends a line.")
      .SetVerticalPlacement(Alignment::kStart);

  CViewNode& picture = AddBlock(GetView(), Rect::Of({kSamplesX, 450}, {96, 96}), kNoColor);
  picture.ShowImage(Image::kActiveCursor);
  marker_ = &AddBlock(GetView(), Rect::Of(kMarkerStart, {40, 40}), theme::kAlert);
}

bool DemoPage::OnKeyAction(KeyAction action) {
  if (action == KeyAction::kEscape) CGuiApplication::Instance().Quit();
  return true;
}

void DemoPage::OnEvent(WidgetEvent event) {
  if (event != WidgetEvent::kUp && event != WidgetEvent::kDown) return;
  const FocusQuery query = event == WidgetEvent::kUp ? FocusQuery::kPrevious : FocusQuery::kNext;
  if (CViewNode* next = FindFocusable(query)) CGuiApplication::Instance().SetFocus(*next);
}

void DemoPage::OnAnimationProgress(CAnimation&, double eased) {
  marker_->SetPosition(Interpolate(kMarkerStart, kMarkerEnd, eased));
}

void DemoPage::OnAnimationFinished(CAnimation&) { DebugPrint("demo: marker arrived\n"); }

}  // namespace orvo::test
