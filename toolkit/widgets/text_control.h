// The base of the controls that are one text in a box: static texts and the editors.
#pragma once

#include "toolkit/widgets/control.h"

namespace orvo {

class CTextControl : public CResponsiveControl {
 public:
  CTextView& GetTextView() const { return text_; }

  void ApplyProperties(PropertyList list) override;
  CViewNode& GetContentView() override { return text_.GetView(); }
  // The text's colour and the background; the frame is left alone.
  void UpdateStateColours() override;
  void OnWidthChanged() override { Arrange(); }
  void OnHeightChanged() override { Arrange(); }

 protected:
  explicit CTextControl(CViewNode& parent);

  // A secret is shown as one mask character for each of its own.
  void ShowTyped(std::u16string_view text, bool secret);
  // Where the editors' text lies: kFieldVAlign and kTextX.
  void ReadFieldLayout(PropertyList list);
  // Gives the text view the room that there is, on each axis on which it does not fit its text.
  virtual void Arrange() { ArrangeText(0); }
  void ArrangeText(int right_margin);
  // On the other axes the control takes the text's size, which is none for an empty text.
  void FitToText(int minimum_height = 0);

 private:
  bool FitsWidth() const;
  bool FitsHeight() const;

  CTextView& text_;
};

}  // namespace orvo
