// The board's pointer device as the main loop reads it.
#pragma once

#include <optional>

#include "platform/protocols/pointer_device.h"
#include "toolkit/base/geometry.h"

namespace orvo {

// A report has at most one of these. The tertiary button is the device's double click.
enum class PointerInput : uint8_t { kNone, kPrimary, kSecondary, kTertiary, kWheelUp, kWheelDown };

struct PointerState {
  Point position;
  PointerInput input = PointerInput::kNone;
};

class PointerAdapter {
 public:
  // Gives the device the screen's range and switches it on.
  PointerAdapter(PointerDeviceProtocol& device, Size screen);

  PointerDeviceProtocol& device() const { return device_; }

  // Nothing while the position and the buttons are as they were.
  std::optional<PointerState> ReadPointerState();

  // The device's call for each turn of the main loop.
  void Service();

  // Around the start of another program, which may want the device for itself.
  void Stop();
  void Start();

 private:
  Point ReadPosition();
  PointerButtons ReadButtons();

  PointerDeviceProtocol& device_;
  Point last_position_;
  PointerButtons last_buttons_ = PointerButtons::kNone;
};

}  // namespace orvo
