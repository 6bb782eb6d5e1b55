// Children in rows, which the user drags into another order. The focus follows that order.
#pragma once

#include "toolkit/layouts/flow_layout.h"
#include "toolkit/widgets/control.h"

namespace orvo {

class CFlowContainer final : public CControl {
 public:
  explicit CFlowContainer(CViewNode& parent);

  CViewNode& GetContentView() override { return content_; }
  void ApplyProperties(PropertyList list) override;

  void OnPrimaryUp(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(WidgetEvent event) override;

 private:
  CViewNode& content_;
  CFlowLayout& layout_;
};

}  // namespace orvo
