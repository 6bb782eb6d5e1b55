// A row of text, as high as that text, which gives its index to a proxy when it is clicked.
#pragma once

#include "toolkit/widgets/action_proxy.h"
#include "toolkit/widgets/static_text.h"

namespace orvo {

class CListItem : public CStaticText {
 public:
  CListItem(CViewNode& parent, int width);

  void SetActionProxy(CActionProxy proxy, uint32_t index);
  uint32_t GetIndex() const { return index_; }

  void Activate() override;
  CViewNode& GetContentView() override { return GetView(); }
  void OnClick(const PointerEvent& /*event*/) override { Activate(); }
  // Only the look changes: the list keeps the real focus.
  void OnFocus() override;

 protected:
  PropertyList GetDefaultLook() const override;
  void ChooseFit(PropertyList list) override;

 private:
  CActionProxy proxy_;
  uint32_t index_ = 0;
};

}  // namespace orvo
