#include "toolkit/render/redraw_manager.h"

#include "toolkit/application/application.h"
#include "toolkit/render/box_blur.h"
#include "toolkit/render/drawing.h"
#include "toolkit/render/screen_buffer.h"

namespace orvo {

CRedrawManager::CRedrawManager(CGuiApplication& application) : application_(application) {
  application.RegisterEventHandler(*this, GuiEvent::kLayout);
  application.RegisterEventHandler(*this, GuiEvent::kPaint);
}

CRedrawManager::~CRedrawManager() = default;

bool CRedrawManager::SetScreenView(CViewNode& view) {
  const SkBitmap pixels = AllocateBitmap(view.GetSize());
  if (pixels.isNull()) return false;
  back_buffer_ = pixels;
  back_buffer_.lockPixels();
  canvas_ = std::make_unique<SkCanvas>(back_buffer_);
  screen_view_ = &view;
  dirty_ = DirtyRegion(view.GetBounds());
  InvalidateAll();
  return true;
}

void CRedrawManager::SetCursorImage(Image image) {
  if (cursor_view_) cursor_view_->SetImageById(image);
}

std::span<uint32_t> CRedrawManager::GetBackBuffer() const {
  return {static_cast<uint32_t*>(back_buffer_.getPixels()), back_buffer_.getSize() / sizeof(Pixel)};
}

void CRedrawManager::RequestLayout(CViewNode& view) {
  view.MarkForUpdate();
  application_.RaiseEvent(GuiEvent::kLayout);
}

void CRedrawManager::Invalidate(const CViewNode& view) {
  if (screen_view_ && !dirty_.IsWhole()) InvalidateArea(view.GetPaintedArea());
}

void CRedrawManager::InvalidateArea(const Rect& area) {
  if (area.empty()) return;
  dirty_.Add(area);
  application_.RaiseEvent(GuiEvent::kPaint);
}

void CRedrawManager::SetBlurring(CViewNode& view, bool on) {
  if (on) {
    blurring_views_.Add(view);
  } else {
    blurring_views_.Remove(view);
  }
}

void CRedrawManager::BlurBackBuffer() {
  BoxBlur(GetBackBuffer(), GetScreenRect().size());
  blurred_ = true;
}

void CRedrawManager::OnEvent(GuiEvent event) {
  if (!screen_view_) return;
  if (event == GuiEvent::kLayout) {
    screen_view_->Update();
  } else {
    PaintDirtyRegion();
  }
}

void CRedrawManager::PaintDirtyRegion() {
  // A blur mixes every pixel with its neighbours, so it can be neither patched nor partly removed.
  const bool blurring = blurring_views_.Any([this](const CViewNode& view) {
    return view.GetVisible() && view.IsDescendantOf(*screen_view_);
  });
  if (std::exchange(blurred_, false) || blurring) dirty_.Add(GetScreenRect());

  const DirtyRegion region = dirty_;
  dirty_.Clear();
  screen_view_->Paint(*canvas_, region.rects());
  CScreenBuffer::Instance().PresentRects(region.rects(), GetBackBuffer());
}

}  // namespace orvo
