// A frame around the picture of an outside component, such as an on-screen keyboard. It can be
// dragged by that frame, and then tells the component where its picture has gone.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

// What the window needs of the component.
class EmbeddedComponent {
 public:
  // Of its picture, on the screen.
  virtual Rect GetBounds() = 0;
  virtual void MoveTo(Point origin) = 0;
  // 32-bit pixels, row by row, into room for exactly those.
  virtual void ReadPixels(MutableBytes pixels) = 0;

 protected:
  ~EmbeddedComponent() = default;
};

class CFloatingWindow final : public CControl {
 public:
  // The component outlives the window.
  CFloatingWindow(CViewNode& parent, EmbeddedComponent& component);

  // The primary button went down on it, and has not come up.
  bool IsPressed() const { return pressed_; }

  // Both put the window around the component's picture. The first asks the component for its
  // pixels.
  void SyncWithComponent();
  void SyncWithComponent(ByteView pixels);

  CViewNode& GetContentView() override { return image_; }
  void OnPrimaryDown(const PointerEvent& event) override;
  void OnPrimaryUp(const PointerEvent& event) override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 private:
  static constexpr int kInitialTitleHeight = 15;

  PropertyList GetDefaultLook() const override;
  void Arrange();
  // Nothing when the component's size is none or absurd.
  std::optional<size_t> SurroundComponent();
  void ShowPixels(ByteView pixels);
  void KeepOnScreen();

  EmbeddedComponent& component_;
  CViewNode& image_;
  int title_height_ = kInitialTitleHeight;
  bool pressed_ = false;
};

}  // namespace orvo
