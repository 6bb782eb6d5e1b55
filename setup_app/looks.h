// The looks that all pages share. A page table adds the geometry, and whatever differs:
//
//   {Box{520, 534, 130, theme::kButtonHeight}, look::kButton}
#pragma once

#include "toolkit/theme.h"
#include "toolkit/widgets/properties.h"

namespace orvo::look {

inline constexpr Box kWholeScreen{0, 0, theme::kDesignSize.width, theme::kDesignSize.height};

// For an image panel: the ground of a page that fills the screen.
inline constexpr Properties kGround{kWholeScreen, property::kImage.normal(Image::kBackground)};

// For a page container or an image panel.
inline constexpr Properties kPanel{property::kFill(true), property::kBorder(true),
                                   property::kFillColor.normal(theme::kPanel),
                                   property::kBorderColor.normal(theme::kHairline)};

// Static texts. One line is centred in the node's height; add kParagraph for several.
struct TextStyle {
  int size;
  Color color;
  bool bold = false;

  constexpr PropertyTable<5> properties() const {
    return {property::kFont(bold ? &theme::kBoldFont : &theme::kRegularFont),
            property::kTextSize(size), property::kTextColor.normal(color),
            property::kTextColor.disabled(theme::kDisabledText),
            property::kTextVAlign(Alignment::kCenter)};
  }
};

inline constexpr TextStyle kTitle{theme::kTitleSize, theme::kText};
inline constexpr TextStyle kHeading{theme::kHeadingSize, theme::kText, /*bold=*/true};
inline constexpr TextStyle kSubtitle{theme::kSmallSize, theme::kAccent, /*bold=*/true};
inline constexpr TextStyle kBody{theme::kBodySize, theme::kText};
inline constexpr TextStyle kLabel{theme::kSmallSize, theme::kLabelText};
inline constexpr TextStyle kCaption{theme::kCaptionSize, theme::kLabelText};

inline constexpr PropertyRecord kParagraph = property::kTextVAlign(Alignment::kStart);
inline constexpr PropertyRecord kCentered = property::kTextHAlign(Alignment::kCenter);

inline constexpr Properties kRule{property::kTextColor.normal(theme::kHairline)};

// The text of a control, white in every look but the disabled.
inline constexpr Properties kControlText{
    kBody, Looks(property::kTextColor,
                 {theme::kText, theme::kText, theme::kDisabledText, theme::kText, theme::kText})};

// A frame whose edge tells of the focus and the pointer.
inline constexpr Properties kFrame{
    property::kFill(true), property::kBorder(true), property::kShadow(false),
    Looks(property::kBorderColor, {theme::kFieldEdge, theme::kFocusEdge, theme::kDisabledEdge,
                                   theme::kHoverEdge, theme::kFocusEdge})};

inline constexpr Properties kButton{
    kControlText, kFrame, kCentered,
    Looks(property::kFillColor,
          {theme::kField, theme::kFocusTint, theme::kField, theme::kHoverTint, theme::kFocusTint})};

// A button of a bar, which has no frame until it is pointed at.
inline constexpr Properties kBarButton{
    kLabel, kCentered,
    Looks(property::kTextColor,
          {theme::kLabelText, theme::kAccent, theme::kDisabledText, theme::kText, theme::kAccent}),
    Looks(property::kBackground, {.focused = theme::kFocusTint,
                                  .hover = theme::kHoverTint,
                                  .hover_focused = theme::kFocusTint})};

inline constexpr Properties kEditField{
    kControlText, kFrame, property::kFieldVAlign(Alignment::kCenter),
    property::kTextX(theme::kGap + theme::kTightGap),
    Looks(property::kFillColor,
          {theme::kField, theme::kField, theme::kField, theme::kField, theme::kField})};

inline constexpr Properties kListRows{
    Looks(property::kRowTextColor, {theme::kText, theme::kText, {}, theme::kText, theme::kText}),
    Looks(property::kRowBackground, {.focused = theme::kFocusTint,
                                     .hover = theme::kHoverTint,
                                     .hover_focused = theme::kFocusTint})};

inline constexpr Properties kDropDownList{kControlText, kListRows};
inline constexpr Properties kComboBox{kEditField, kListRows};

}  // namespace orvo::look
