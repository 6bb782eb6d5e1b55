// The root of a pop-up dialog. The arrows and Tab take the focus round inside it, and never out.
#pragma once

#include "toolkit/containers/page_container.h"

namespace orvo {

class CDialogContainer final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnEvent(WidgetEvent event) override;
};

}  // namespace orvo
