// The menu bar: a tab for each top-level page.
#pragma once

#include <string>
#include <vector>

#include "core/text_ui/setup_control.h"

namespace orvo {

// The top-level pages that have a title and something to show, in order.
std::vector<PageNumber> MenuPages();

bool IsPageModal(PageNumber page);

// Each page has its own. Reports SelectMenuPage for the left and right keys.
class MenuItemControl final : public SetupControl {
 public:
  // It needs no more of the record than its page.
  EFI_STATUS Initialize(const ControlRecord& record) override;

  EFI_STATUS Draw() override;
  EFI_STATUS HandleAction(ActionData& action) override;
  EFI_STATUS SetFocus(bool focus) override;
  void SetDimensions(size_t width, size_t height) override;

  // The tabs get all but the columns of the scroll marks.
  void SetMenuWidth(size_t width);

 private:
  // What fits from the first tab on; returns the end of that.
  size_t DrawTabs(std::span<const std::u16string> tabs, size_t first, size_t current) const;

  size_t menu_width_ = 0;
};

}  // namespace orvo
