// The tab area of the setup: a strip of tabs, which gets Left and Right from anywhere in it, and
// their pages. It reports kItemFocused, with the control's record, when the focus moves in a page.
#pragma once

#include "toolkit/containers/page_container.h"

namespace orvo {

class COrvoSetupPageContainer final : public CPageContainer {
 public:
  static constexpr ClassId kClassId{"COrvoSetupPageContainer"};

  explicit COrvoSetupPageContainer(CViewNode& parent);

  bool OnKeyAction(KeyAction /*action*/) override { return false; }
  void OnEvent(WidgetEvent event) override;

 private:
  void PassToStrip(KeyAction action);
  void ReportFocusedItem();

  bool passing_to_strip_ = false;
};

}  // namespace orvo
