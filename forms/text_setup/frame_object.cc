#include "forms/text_setup/frame_object.h"

#include "core/text_ui/text_fitting.h"

namespace orvo {
namespace {

// Where a control of the frame goes, until a layout says otherwise.
TextArea PlaceIn(const FrameLayoutEntry& frame) {
  TextArea place = frame.area;
  if (frame.type == FrameType::kHelp) place.width = LessBy(place.width, 1);
  if (frame.type != FrameType::kMain) return place;
  return {place.column + kFrameMargin, place.row, LessBy(place.width, kFrameMargin + kSecondMargin),
          1};
}

}  // namespace

EFI_STATUS FrameObject::AddControl(std::unique_ptr<SetupControl> control) {
  if (!control) return EFI_UNSUPPORTED;
  const TextArea place = PlaceIn(layout_);
  control->SetFrameType(layout_.type);
  control->SetPosition(place.column, place.row);
  control->SetDimensions(place.width, place.height);
  if (layout_.type != FrameType::kMain) {
    control->SetAttributes(layout_.foreground, layout_.background);
  }
  controls_.push_back(std::move(control));
  return EFI_SUCCESS;
}

void FrameObject::Clear() const {
  const TextArea& area = layout_.area;
  const std::u16string blank(area.width, u' ');
  for (size_t i = 0; i < area.height; ++i) {
    WriteTextAt(area.column, area.row + i, blank, attribute());
  }
  MarkTextRowsDirty(area.row, area.row + area.height - 1);
}

EFI_STATUS FrameObject::Draw() {
  Clear();
  for (const auto& control : controls_) control->Draw();
  return controls_.empty() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

EFI_STATUS FrameObject::HandleAction(ActionData& action) {
  bool handled = false;
  for (const auto& control : controls_) handled |= control->HandleAction(action) == EFI_SUCCESS;
  return handled ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace orvo
