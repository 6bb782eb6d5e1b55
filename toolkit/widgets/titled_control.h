// The base of the buttons: a title in an area that shows the look's picture, and perhaps an icon.
//
// The title is one line, placed by kTextHAlign, kTextVAlign and kTextX, and kTextInset from the
// sides; kWrapTitle or kAutoHeight wrap it. With kFitTitle the control is as wide as its content.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CTitledControl : public CResponsiveControl {
 public:
  CTextView& GetTextView() const { return title_; }
  CViewNode& GetIconView() const { return icon_; }
  // The text is copied.
  void SetLabel(std::u16string_view text);

  void ApplyProperties(PropertyList list) override;
  // No value leaves the title as it is.
  void SetDisplayValue(DisplayValue value) override;
  CViewNode& GetContentView() override { return area_; }
  void UpdateStateColours() override;
  void SyncViewState() override;
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 protected:
  explicit CTitledControl(CViewNode& parent);

  // The focus was here last, and has left the container since.
  bool IsOnlyMarked() const;
  virtual void Arrange();

 private:
  struct TitleLayout {
    IconPlacement icon = IconPlacement::kNone;
    Alignment horizontal = Alignment::kNone;
    Alignment vertical = Alignment::kCenter;
    int width = 200;  // What a title wraps in when the control follows it.
    int x = 0;
    int inset = 0;
    bool fit = false;
  };

  void ReadLayout(PropertyList list);
  bool HasIcons() const;
  Size LayOutTitle(int width);
  Size SizeForContent();
  void PlaceParts();
  void ShowPictures(Look look);
  void ShowMark();

  CViewNode& icon_;
  CViewNode& area_;
  CTextView& title_;
  TitleLayout layout_;
  Color title_background_ = kNoColor;
  Color title_focus_background_ = kNoColor;
  bool has_title_ = false;
};

}  // namespace orvo
