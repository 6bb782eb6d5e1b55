// A rule between groups of items, in the text colour. It starts at half the control's height.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CSeparator final : public CControl {
 public:
  explicit CSeparator(CViewNode& parent);

  void ApplyProperties(PropertyList list) override;
  CViewNode& GetContentView() override { return line_; }
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  PropertyList GetDefaultLook() const override;
  void Arrange();

  CViewNode& line_;
};

}  // namespace orvo
