// Those whom the main loop tells about keys and the pointer.
#pragma once

#include "core/input/key_actions.h"
#include "toolkit/base/geometry.h"
#include "toolkit/base/ref.h"

namespace orvo {

class KeyListener : public Watched {
 public:
  virtual void OnKey(KeyAction action) = 0;

 protected:
  ~KeyListener() = default;
};

// Positions are on the screen.
class PointerListener : public Watched {
 public:
  virtual void OnMove(Point /*position*/) {}
  virtual void OnPrimaryDown(Point /*position*/) {}
  virtual void OnPrimaryUp(Point /*position*/) {}
  virtual void OnSecondaryDown(Point /*position*/) {}
  virtual void OnSecondaryUp(Point /*position*/) {}
  virtual void OnTertiaryDown(Point /*position*/) {}
  // The gesture in progress is to end, without a click.
  virtual void OnCancel() {}
  virtual void ResetHover() {}

 protected:
  ~PointerListener() = default;
};

}  // namespace orvo
