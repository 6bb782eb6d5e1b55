// Collects what has changed on the screen, and brings just that up to date once in a turn.
#pragma once

#include <memory>

#include "toolkit/application/gui_event.h"
#include "toolkit/base/watch_list.h"
#include "toolkit/render/dirty_region.h"
#include "toolkit/view/view_node.h"

namespace orvo {

class CGuiApplication;

class CRedrawManager final : public GuiEventHandler {
 public:
  explicit CRedrawManager(CGuiApplication& application);
  ~CRedrawManager();

  static CRedrawManager& Instance();

  // Makes the view the root of all that is drawn. False when there is no room for a back buffer.
  [[nodiscard]] bool SetScreenView(CViewNode& view);
  CViewNode* GetScreenView() const { return screen_view_.get(); }
  const Rect& GetScreenRect() const { return dirty_.screen(); }

  // The view that follows the pointer.
  CViewNode* GetCursorView() const { return cursor_view_.get(); }
  void SetCursorView(CViewNode* view) { cursor_view_ = view; }
  void SetCursorImage(Image image);

  CViewNode* GetTooltipView() const { return tooltip_view_.get(); }
  void SetTooltipView(CViewNode* view) { tooltip_view_ = view; }

  // Takes the keys while nothing has the focus.
  CViewNode* GetFallbackKeyView() const { return fallback_key_view_.get(); }
  void SetFallbackKeyView(CViewNode* view) { fallback_key_view_ = view; }

  // What the display showed after the last paint, row by row.
  std::span<uint32_t> GetBackBuffer() const;

  // The view's own content is to be drawn again.
  void RequestLayout(CViewNode& view);
  // The place of the view and its children is to be painted again.
  void Invalidate(const CViewNode& view);
  void InvalidateArea(const Rect& area);
  void InvalidateAll() { InvalidateArea(GetScreenRect()); }

  // For views with a backdrop blur.
  void SetBlurring(CViewNode& view, bool on);
  void BlurBackBuffer();

  void OnEvent(GuiEvent event) override;

 private:
  void PaintDirtyRegion();

  CGuiApplication& application_;
  WeakRef<CViewNode> screen_view_;
  WeakRef<CViewNode> cursor_view_;
  WeakRef<CViewNode> tooltip_view_;
  WeakRef<CViewNode> fallback_key_view_;
  WatchList<CViewNode> blurring_views_;
  bool blurred_ = false;  // The back buffer holds a blur.
  SkBitmap back_buffer_;
  std::unique_ptr<SkCanvas> canvas_;
  DirtyRegion dirty_;
};

}  // namespace orvo
