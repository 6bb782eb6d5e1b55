#include "toolkit/widgets/separator.h"

#include "toolkit/widgets/default_looks.h"
#include "toolkit/widgets/separator_line.h"

namespace orvo {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparator::CSeparator(CViewNode& parent)
    : CControl(parent), line_(MakeViewObject<CSeparatorLine>(GetLabelView()).GetView()) {}

PropertyList CSeparator::GetDefaultLook() const { return look::kSeparator; }

void CSeparator::ApplyProperties(PropertyList list) {
  CControl::ApplyProperties(list);
  const Color color = style().text.normal;
  line_.SetForegroundColor(color != kNoColor ? color : theme::kWhite);
}

void CSeparator::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  line_.SetY(GetLabelView().GetHeight() / 2);
  line_.SetSize({GetLabelView().GetWidth(), kThickness});
}

}  // namespace orvo
