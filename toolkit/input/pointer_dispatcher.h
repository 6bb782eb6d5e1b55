// Turns pointer reports into the notices of views: hover, press, drag, release and click.
#pragma once

#include <optional>

#include "toolkit/input/listeners.h"
#include "toolkit/view/view_node.h"

namespace orvo {

class CFocusManager;
class CGuiApplication;

// A notice goes to the topmost hit target under the pointer, or to the root when there is none.
class CPointerDispatcher final : public PointerListener {
 public:
  CPointerDispatcher(CGuiApplication& application, CFocusManager& focus);

  static CPointerDispatcher& Instance();

  void SetHitTestRoot(CViewNode* root) { root_ = root; }

  void OnMove(Point position) override;
  void OnPrimaryDown(Point position) override;
  void OnPrimaryUp(Point position) override;
  void OnSecondaryDown(Point position) override;
  void OnSecondaryUp(Point position) override;
  void OnTertiaryDown(Point position) override;
  void OnCancel() override;
  void ResetHover() override;

 private:
  Ref<CViewNode> HitTest(Point position) const;

  CFocusManager& focus_;
  WeakRef<CViewNode> root_;
  WeakRef<CViewNode> captured_;  // Has had a press, and gets the moves and the release.
  WeakRef<CViewNode> hovered_;
  bool captured_by_secondary_ = false;
  std::optional<Point> press_point_;  // For as long as the press can still become a click.
};

}  // namespace orvo
