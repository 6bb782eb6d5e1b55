#include "toolkit/input/pointer_adapter.h"

#include "toolkit/application/gui_host.h"

namespace orvo {
namespace {

// The client draws the cursor, and positions are in pixels.
constexpr uint32_t kGraphicalMode = 3;
constexpr uint32_t kReportEverything = 2;

PointerInput InputOf(PointerButtons buttons) {
  switch (buttons) {
    case PointerButtons::kPrimary:
      return PointerInput::kPrimary;
    case PointerButtons::kSecondary:
      return PointerInput::kSecondary;
    case PointerButtons::kDoubleClick:
      return PointerInput::kTertiary;
    case PointerButtons::kWheelUp:
      return PointerInput::kWheelUp;
    case PointerButtons::kWheelDown:
      return PointerInput::kWheelDown;
    default:
      return PointerInput::kNone;
  }
}

}  // namespace

PointerAdapter::PointerAdapter(PointerDeviceProtocol& device, Size screen) : device_(device) {
  device_.SetRange(&device_, 0, 0, screen.width, screen.height);
  device_.SetMode(&device_, kGraphicalMode);
  device_.Enable(&device_, kReportEverything);
  device_.Update(&device_);
  last_position_ = ReadPosition();
  last_buttons_ = ReadButtons();
}

std::optional<PointerState> PointerAdapter::ReadPointerState() {
  device_.Update(&device_);
  const Point position = ReadPosition();
  // In the embedded component's window the buttons are the component's to read.
  const PointerButtons buttons =
      Host().IsPointInEmbeddedWindow(position) ? PointerButtons::kNone : ReadButtons();
  if (position == last_position_ && buttons == last_buttons_) return std::nullopt;
  last_position_ = position;
  last_buttons_ = buttons;
  return PointerState{position, InputOf(buttons)};
}

void PointerAdapter::Service() { device_.Service(this); }

void PointerAdapter::Stop() {
  device_.Stop(&device_);
  device_.Release(&device_);
}

void PointerAdapter::Start() {
  device_.SetMode(&device_, kGraphicalMode);
  device_.Start(&device_);
}

Point PointerAdapter::ReadPosition() {
  Point position = last_position_;
  int32_t wheel = 0;
  device_.GetPosition(&device_, &position.x, &position.y, &wheel);
  return position;
}

PointerButtons PointerAdapter::ReadButtons() {
  PointerButtons buttons = PointerButtons::kNone;
  device_.GetButtons(&device_, &buttons);
  return buttons;
}

}  // namespace orvo
