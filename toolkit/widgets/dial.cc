#include "toolkit/widgets/dial.h"

#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/screen.h"
#include "toolkit/values/value_text.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kRange = 900;
constexpr int kFullCircle = 360;
// The ticks and the pointers are drawn at twelve o'clock, and angles count from three.
constexpr int kQuarterTurn = 90;

struct Tick {
  int every_degrees;
  int length;
  float width;
};
constexpr Tick kMajorTick{30, 8, 3};
constexpr Tick kMinorTick{6, 5, 2};

// In hundredths of the dial's size.
constexpr int kTickStart = 10;
constexpr int kValuePlace = 57;
// From the end of a tick to the baseline of its label.
constexpr int kLabelDrop = 20;

}  // namespace

CDial::CDial(CViewNode& parent)
    : CControl(parent),
      pointers_{&CViewNode::Create(GetLabelView()), &CViewNode::Create(GetLabelView())},
      text_(MakeViewObject<CTextView>(GetLabelView())) {
  text_.SetTextSize(ScaleY(theme::kTextViewSize));
  text_.SetHorizontalAlignment(Alignment::kCenter);
  text_.GetView().SetForegroundColor(theme::kControlText);
  text_.GetView().SetAutoSize(true);
  text_.SetText(u"0");
}

PropertyList CDial::GetDefaultLook() const { return look::kDial; }

void CDial::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  ReadPictures(list);
  list.Read(property::kStartAngle, start_angle_);
  list.Read(property::kEndAngle, end_angle_);
  list.Read(property::kLineColor, major_color_);
  ShowTextColor(Look::kNormal, text_);
  GetView().MarkDirty();
  ShowValue();
}

void CDial::ReadPictures(PropertyList list) {
  const auto show = [list](const Property<const EFI_GUID*>& property, CViewNode& view) {
    const EFI_GUID* file = list.Find(property).value_or(nullptr);
    if (file != nullptr) view.ShowImage(ImageReference::File(*file));
  };
  show(property::kDialFaceFile, GetView());
  show(property::kFirstPointerFile, *pointers_[0]);
  show(property::kSecondPointerFile, *pointers_[1]);
  if (!pointers_[0]->GetShowImage() && !pointers_[1]->GetShowImage()) {
    pointers_[0]->ShowImage(Image::kDialPointer);
  }
}

void CDial::SetValue(ValueDescription description) {
  CControl::SetValue(std::move(description));
  const auto* range = std::get_if<NumberRange>(&GetValue());
  if (range != nullptr && IsSignedKind(GetValueKind())) format_ = range->format;
}

void CDial::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  ShowValue();
}

void CDial::ShowValue() {
  const int value = static_cast<uint16_t>(GetDisplayValue().number().value_or(0));
  const int64_t turn = int64_t{end_angle_ - start_angle_} * value / kRange;
  for (CViewNode* pointer : pointers_) {
    pointer->SetRotation(static_cast<int>(start_angle_ + turn + kQuarterTurn));
  }
  text_.SetText(ValueToText(value, GetValueKind(), format_).value_or(u"0"));
}

void CDial::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const Size size = GetLabelView().GetSize();
  for (CViewNode* pointer : pointers_) {
    pointer->SetSize(size);
    pointer->SetPivotX(size.width / 2);
    pointer->SetPivotY(size.height / 2);
  }
  text_.GetView().SetPosition({size.width * kValuePlace / 100, size.height * kValuePlace / 100});
}

void CDial::Draw(CBitmapSurface& surface) {
  const int sweep = std::min(end_angle_ - start_angle_, kFullCircle);
  const SkPoint middle = ToSkPoint({surface.size().width / 2, surface.size().height / 2});
  SkCanvas& canvas = surface.canvas();
  for (int degrees = 0; degrees <= sweep; degrees += kMinorTick.every_degrees) {
    const SkAutoCanvasRestore restore(&canvas, /*doSave=*/true);
    canvas.translate(middle.x(), middle.y());
    canvas.rotate(static_cast<float>(kQuarterTurn + start_angle_ + degrees));
    canvas.translate(-middle.x(), -middle.y());
    DrawTick(canvas, degrees);
  }
}

void CDial::DrawTick(SkCanvas& canvas, int degrees_from_start) const {
  const bool major = degrees_from_start % kMajorTick.every_degrees == 0;
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const Point outer{GetView().GetWidth() / 2, GetView().GetHeight() * kTickStart / 100};
  const Point inner = outer + Point{0, ScaleY(tick.length)};
  const SkPoint line[] = {ToSkPoint(outer), ToSkPoint(inner)};
  canvas.drawPoints(SkCanvas::kLines_PointMode, 2, line,
                    StrokePaint(major ? major_color_ : style().text.normal, tick.width));
  // Zero has no label, and that of a full circle's end would fall on its start.
  if (major && degrees_from_start > 0 && degrees_from_start < kFullCircle) {
    DrawLabel(canvas, degrees_from_start, inner.y);
  }
}

void CDial::DrawLabel(SkCanvas& canvas, int degrees_from_start, int tick_end) const {
  const int size = ScaleY(theme::kDialLabelSize);
  TextBox label;
  label.SetText(Int64ToDecimalText(kRange * degrees_from_start / (end_angle_ - start_angle_)),
                Font{size});
  label.Layout(
      Rect::Of({0, tick_end + ScaleY(kLabelDrop) - size}, {GetView().GetWidth(), 2 * size}),
      {.horizontal = Alignment::kCenter, .vertical = Alignment::kStart});
  label.Draw(canvas, FillPaint(style().text.normal));
}

}  // namespace orvo
