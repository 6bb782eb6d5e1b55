// How containers find the view that a key moves the focus to.
#pragma once

#include <optional>

#include "toolkit/widgets/control.h"

namespace orvo {

enum class Direction : uint8_t { kBackward, kForward };

// Left and Up lead backward, Right and Down forward.
std::optional<Direction> DirectionOf(KeyAction action);

// The child of `content` that is `view` or has it inside, if there is one.
CViewNode* ChildHolding(const CViewNode& content, CViewNode* view);

// Each of these finds only a view that can really take the focus.

// In `item` or below it, where the focus last was if it has been there.
CViewNode* FindFocusableIn(CViewNode& item, Direction direction);
// The first that one meets when entering `content` in that direction.
CViewNode* FindFirstFocusable(const CViewNode& content, Direction direction);
// The next beyond the container's item that has the focus, or that last had it.
CViewNode* FindNeighbour(CControl& container, Direction direction);
// Likewise, going on from the other end.
CViewNode* FindNeighbourAround(CControl& container, Direction direction);

// Gives the view the focus, unless it has it. False without a view.
bool MoveFocusTo(CViewNode* view);

}  // namespace orvo
