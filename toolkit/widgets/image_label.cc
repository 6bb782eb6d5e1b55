#include "toolkit/widgets/image_label.h"

#include "toolkit/render/screen.h"

namespace orvo {
namespace {

// A centred text is centred in this much less than the width.
constexpr int kRightSlack = 3;

}  // namespace

CImageLabel::CImageLabel(CViewNode& parent)
    : CImagePanel(parent), text_(MakeViewObject<CTextView>(GetPictureView())) {
  text_.SetTextSize(ScaleY(theme::kImageLabelSize));
  text_.GetView().SetAutoSize(true);
  text_.GetView().SetForegroundColor(theme::kText);
}

void CImageLabel::ApplyProperties(PropertyList list) {
  CImagePanel::ApplyProperties(list);
  list.Read(property::kLabelX, position_.x);
  list.Read(property::kLabelY, position_.y);
  ApplyFontTo(text_);
  text_.GetView().SetBackgroundColor(style().background.normal);
  if (list.Find(property::kTextColor.normal)) ShowTextColor(Look::kNormal, text_);
  Arrange();
}

void CImageLabel::SetDisplayValue(DisplayValue value) {
  CControl::SetDisplayValue(std::move(value));
  if (const std::optional<std::u16string_view> text = GetDisplayValue().text())
    text_.SetText(*text);
  Arrange();
}

void CImageLabel::Arrange() {
  CImagePanel::Arrange();
  const Size room = GetLabelView().GetSize();
  CViewNode& text = text_.GetView();
  const Point centred{(room.width - kRightSlack) / 2 - text.GetWidth() / 2,
                      room.height / 2 - text.GetHeight() / 2};
  text.SetPosition(position_ == kCentred ? centred : position_);
}

}  // namespace orvo
