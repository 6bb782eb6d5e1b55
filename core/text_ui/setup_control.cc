#include "core/text_ui/setup_control.h"

namespace orvo {

EFI_STATUS SetupControl::Initialize(const ControlRecord& record) {
  if (!record.question || !record.flags.visible) return EFI_UNSUPPORTED;
  record_ = record;
  ticks_since_refresh_ = 0;
  return EFI_SUCCESS;
}

void SetupControl::SetPosition(size_t column, size_t row) {
  area_.column = column;
  area_.row = row;
}

void SetupControl::SetDimensions(size_t width, size_t height) {
  area_.width = width;
  area_.height = height;
}

void SetupControl::SetAttributes(uint8_t foreground, uint8_t background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

bool SetupControl::CountDownToRefresh() {
  const uint32_t period = record_.flags.refresh_period;
  if (period == 0 || ++ticks_since_refresh_ < period) return false;
  ticks_since_refresh_ = 0;
  return true;
}

void SetupControl::MarkRowsDirty() const {
  if (area_.height != 0) MarkTextRowsDirty(area_.row, area_.row + area_.height - 1);
}

}  // namespace orvo
