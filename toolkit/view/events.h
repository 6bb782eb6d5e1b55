// What views tell their owners and their listeners.
#pragma once

#include "toolkit/base/geometry.h"
#include "toolkit/base/ref.h"

namespace orvo {

class CViewNode;

struct PointerEvent {
  Point position;  // Within the view that it was first sent to, also after it has bubbled.
  Point screen;    // On the screen.
  CViewNode* hit = nullptr;  // The view under the pointer; for a leave, the view that it left.
};

// Travels from a widget up to the containers around it.
enum class WidgetEvent : uint32_t {
  kOrderChanged = 3,  // Children that were raised are to go back to their places.
  kLeft = 0x9006,
  kRight = 0x9007,
  kUp = 0x9008,
  kDown = 0x9009,
  kRevealFocus = 0x900C,
  kTab = 0x900D,
  kCollapse = 0x900E,
  kExpand = 0x900F,
  kPageUp = 0x9010,
  kPageDown = 0x9011,
  kHome = 0x9012,
  kEnd = 0x9013,
  kFocusGained = 0x10001,
  kFocusLost = 0x10002,
  kPointerEntered = 0x10003,
  kPointerLeft = 0x10004,
  kListClosed = 0x10009,
};

// A listener hears of every change that shares a bit with the one that it asked for.
enum class ViewChange : uint8_t {
  kX = 0x01,
  kY = 0x02,
  kWidth = 0x04,
  kHeight = 0x08,
  kUpdate = 0x10,
  kPosition = kX | kY,
  kSize = kWidth | kHeight,
  kRaised = kUpdate | kX,
  kLayout = kUpdate | kY,
};

// Stops listening when it is destroyed. It is called in the middle of a change, so it must not
// change the tree itself; `CDeferredCall` is the listener for work that does.
class ViewListener : public Watched {
 public:
  virtual void OnViewChanged() = 0;

 protected:
  ~ViewListener() = default;
};

}  // namespace orvo
