/*
 * Drives animations with an event that is raised again for as long as one of them runs. Add raises
 * the first event, which also restarts the chain after an idle time.
 */
#include "toolkit/motion/animation_table.h"

#include "toolkit/application/application.h"

namespace orvo {

CAnimationTable::CAnimationTable(CGuiApplication& application) : application_(application) {
  application.RegisterEventHandler(*this, GuiEvent::kAnimation);
}

void CAnimationTable::Add(CAnimation& animation) {
  animations_.Add(animation);
  application_.RaiseEvent(GuiEvent::kAnimation);
}

bool CAnimationTable::IsActive() const {
  return animations_.Any([](const CAnimation& animation) { return animation.IsRunning(); });
}

void CAnimationTable::OnEvent(GuiEvent /*event*/) {
  // One reading of the clock serves the whole tick, so animations advance to the same instant.
  const Instant now = NowInMilliseconds();
  animations_.ForEach([this, now](CAnimation& animation) {
    if (animation.IsRunning()) {
      animation.Advance(now);
    } else {
      animations_.Remove(animation);
    }
  });
  // Asked after the loop, because notices may have started or stopped animations.
  if (IsActive()) application_.RaiseEvent(GuiEvent::kAnimation);
}

}  // namespace orvo
