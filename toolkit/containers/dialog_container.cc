/*
 * Marks the path when the focus comes, turns Tab and the arrows into a wrapping step, and lets
 * other events end here.
 */
#include "toolkit/containers/dialog_container.h"

namespace orvo {

void CDialogContainer::OnEvent(WidgetEvent event) {
  if (event == WidgetEvent::kFocusGained) return JoinAndMarkFocusPath();
  const std::optional<Direction> direction =
      event == WidgetEvent::kTab ? Direction::kForward : DirectionOf(KeyOf(event));
  if (direction) MoveFocusTo(FindNeighbourAround(*this, *direction));
}

}  // namespace orvo
