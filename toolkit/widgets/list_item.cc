#include "toolkit/widgets/list_item.h"

#include "toolkit/render/screen.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

constexpr int kTextIndent = 10;

}  // namespace

CListItem::CListItem(CViewNode& parent, int width) : CStaticText(parent) {
  GetTextView().SetInsets({ScaleX(kTextIndent), ScaleY(theme::kTightGap)});
  GetTextView().GetView().SetForegroundColor(theme::kText);
  GetTextView().SetVerticalPlacement(Alignment::kCenter);
  GetView().SetWidth(width);
  GetView().SetSelectable(true);
}

PropertyList CListItem::GetDefaultLook() const { return look::kFocusableText; }

void CListItem::ChooseFit(PropertyList /*list*/) { GetTextView().GetView().SetAutoHeight(true); }

void CListItem::SetActionProxy(CActionProxy proxy, uint32_t index) {
  proxy_ = std::move(proxy);
  index_ = index;
}

void CListItem::Activate() { proxy_.Forward(index_); }

void CListItem::OnFocus() {
  SetFocused(true);
  UpdateStateColours();
}

}  // namespace orvo
