// One of the six areas of a page, with its controls. All but the main frame hold a single one.
#pragma once

#include <memory>
#include <vector>

#include "core/text_ui/setup_control.h"

namespace orvo {

class FrameObject : public SetupObject {
 public:
  explicit FrameObject(const FrameLayoutEntry& layout) : layout_(layout) {}

  // EFI_UNSUPPORTED for null.
  EFI_STATUS AddControl(std::unique_ptr<SetupControl> control);

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ActionData& action) override;

  FrameType type() const { return layout_.type; }
  std::span<const std::unique_ptr<SetupControl>> controls() const { return controls_; }

 protected:
  void Clear() const;
  uint8_t attribute() const { return layout_.foreground | layout_.background; }

  FrameLayoutEntry layout_;
  std::vector<std::unique_ptr<SetupControl>> controls_;
};

}  // namespace orvo
