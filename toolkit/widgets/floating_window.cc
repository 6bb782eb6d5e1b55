#include "toolkit/widgets/floating_window.h"

#include "platform/uefi/pool.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/widgets/default_looks.h"

namespace orvo {
namespace {

// The picture's name in the image cache.
constexpr EFI_GUID kPictureKey = Guid("4B0D7A52-93C6-4E1F-8A35-6F2C91D8E07B");

constexpr int kFrameWidth = 2;
constexpr int kPictureToTitleRatio = 5;
// Larger than any screen, and small enough for no sum or product below to overflow.
constexpr Rect kPlausibleArea = Rect().Grown(8192);

}  // namespace

CFloatingWindow::CFloatingWindow(CViewNode& parent, EmbeddedComponent& component)
    : CControl(parent), component_(component), image_(CViewNode::Create(GetLabelView())) {
  GetView().SetBackgroundColor(theme::kWindowFrame);
  GetView().SetSelectable(true);
  image_.SetBackgroundColor(theme::kWindowGround);
  image_.SetSelectable(true);
  image_.SetHitTarget(true);
}

PropertyList CFloatingWindow::GetDefaultLook() const { return look::kFloatingWindow; }

void CFloatingWindow::Arrange() {
  FitLabelWidth();
  FitLabelHeight();
  const Size room = GetLabelView().GetSize();
  image_.SetPosition({kFrameWidth, title_height_});
  image_.SetSize({room.width - 2 * kFrameWidth, room.height - title_height_ - kFrameWidth});
}

std::optional<size_t> CFloatingWindow::SurroundComponent() {
  const Rect picture = component_.GetBounds();
  if (picture.empty() || !kPlausibleArea.Contains(picture)) return std::nullopt;
  title_height_ = picture.height() / kPictureToTitleRatio;
  const Point inset = GetLabelInset();
  GetView().SetPosition(picture.origin() - inset - Point{kFrameWidth, title_height_});
  GetView().SetSize({picture.width() + 2 * inset.x + 2 * kFrameWidth,
                     picture.height() + 2 * inset.y + title_height_ + kFrameWidth});
  Arrange();
  return static_cast<size_t>(picture.width() * picture.height()) * sizeof(uint32_t);
}

void CFloatingWindow::SyncWithComponent() {
  const std::optional<size_t> size = SurroundComponent();
  Buffer pixels = Buffer::Allocate(size.value_or(0));
  if (!pixels) return;
  component_.ReadPixels(pixels.bytes());
  ShowPixels(pixels.bytes());
}

void CFloatingWindow::SyncWithComponent(ByteView pixels) {
  const std::optional<size_t> size = SurroundComponent();
  if (size && pixels.size() >= *size) ShowPixels(pixels);
}

void CFloatingWindow::ShowPixels(ByteView pixels) {
  image_.SetImageFromMemory(pixels, kPictureKey);
  image_.SetShowImage(true);
}

void CFloatingWindow::OnPrimaryDown(const PointerEvent& event) {
  SetDragAction(event.hit == &GetView() ? DragAction::kMove : DragAction::kNone);
  pressed_ = true;
  CWidget::OnPrimaryDown(event);
}

void CFloatingWindow::OnPrimaryUp(const PointerEvent& event) {
  CWidget::OnPrimaryUp(event);
  pressed_ = false;
  SetDragAction(DragAction::kNone);
  KeepOnScreen();
  component_.MoveTo(image_.GetBounds().origin());
}

void CFloatingWindow::KeepOnScreen() {
  const Rect screen = CRedrawManager::Instance().GetScreenRect();
  if (screen.empty()) return;
  const Rect window = GetView().GetBounds();
  const Point inside{std::max(std::min(window.left, screen.right - window.width()), 0),
                     std::max(std::min(window.top, screen.bottom - window.height()), 0)};
  GetView().SetPosition(GetView().GetPosition() + inside - window.origin());
}

}  // namespace orvo
