// The root of a page, or a part of one. It moves the focus among its children as its navigation
// mode says, hands the keys that nobody took to the application, reports its timers as kTimer, and
// can slide in or fade out.
#pragma once

#include "toolkit/application/control_timer_service.h"
#include "toolkit/application/refresh_hold.h"
#include "toolkit/containers/focus_search.h"

namespace orvo {

class CPageContainer : public CControl, private AnimationClient {
 public:
  static constexpr ClassId kClassId{"CPageContainer"};

  explicit CPageContainer(CViewNode& parent);

  // Makes the next move a fade, after which the page is hidden. Until then hiding the page leaves
  // it in sight.
  void SetFadeOut(bool on) { fade_out_ = on; }
  // Puts the page where its next move begins. Done while the page is hidden, it is never drawn
  // where it stood.
  void PlaceForMove();
  // Slides in from the right to where the page stood at the first call, or fades out.
  void StartMove();
  // Ends a running move as if its time were up.
  void StopMove();

  void ApplyProperties(PropertyList list) override;
  bool OnKeyAction(KeyAction action) override;
  void OnTimer() override { OnTimeout(); }
  void OnEvent(WidgetEvent event) override;

 private:
  static constexpr int kMoveMilliseconds = 400;

  void OnTimeout() { Report({CallbackCode::kTimer}); }
  bool MoveInFocusList(KeyAction action);
  bool GoToEnd();
  void OnUpOrDown(WidgetEvent event);
  void MoveWithin(WidgetEvent event);
  bool WrapsAround() const;
  bool ShowsWhenHidden() const override { return fade_out_; }

  void OnAnimationProgress(CAnimation& /*animation*/, double t) override { OnMoveProgress(t); }
  void OnAnimationFinished(CAnimation& /*animation*/) override { OnMoveFinished(); }
  void OnMoveProgress(double eased);
  void OnMoveFinished();

  NavigationMode mode_ = NavigationMode::kWrapOnScreen;
  ControlTimer timeout_{[this] { OnTimeout(); }};
  CAnimation move_{*this, kMoveMilliseconds, EaseInCubic};
  RefreshHold refresh_hold_;  // While it moves.
  std::optional<Point> home_;
  bool keeps_tab_ = false;
  bool fade_out_ = false;
  bool offering_end_ = false;
};

}  // namespace orvo
