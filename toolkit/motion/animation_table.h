// Advances the running animations once in each turn, and costs nothing while there are none.
#pragma once

#include "toolkit/application/gui_event.h"
#include "toolkit/base/watch_list.h"
#include "toolkit/motion/animation.h"

namespace orvo {

class CGuiApplication;

class CAnimationTable final : public GuiEventHandler {
 public:
  explicit CAnimationTable(CGuiApplication& application);

  static CAnimationTable& Instance();

  // For `CAnimation`. It stays until a tick finds it stopped.
  void Add(CAnimation& animation);
  bool IsActive() const;

  void OnEvent(GuiEvent event) override;

 private:
  CGuiApplication& application_;
  WatchList<CAnimation> animations_;
};

}  // namespace orvo
