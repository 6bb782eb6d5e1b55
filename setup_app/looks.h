// The looks that all pages share, beside the widgets' own in toolkit/widgets/default_looks.h. A
// control that is given no colour wears the theme, so most need only their geometry:
//
//   {Box{520, 534, 130, theme::kButtonHeight}}      {Box{40, 80, 400, 32}, look::kTitle}
#pragma once

#include "toolkit/widgets/default_looks.h"

namespace orvo::look {

inline constexpr Box kWholeScreen{0, 0, theme::kDesignSize.width, theme::kDesignSize.height};

// For image panels: the ground of a page that fills the screen, and the maker's mark on it.
inline constexpr PropertyTable<5> kGround{kWholeScreen,
                                          property::kImage.normal(Image::kBackground)};
inline constexpr PropertyTable<6> kWordmark{Box{22, 7, 89, 35}, property::kKeepProportions(true),
                                            property::kImage.normal(Image::kWordmark)};

// For an image panel or a page container: a plain area, such as a panel or a hairline.
struct Filled {
  Box box;
  Color color;

  constexpr PropertyTable<5> properties() const {
    return {box, property::kBackground.normal(color)};
  }
};

// For a page container: a panel with a hairline and rounded corners.
inline constexpr PropertyTable<8> kCard{
    property::kFill(true),
    property::kBorder(true),
    property::kShadow(false),
    property::kFrameInset(0),
    property::kCornerRadius(theme::kCardRadius),
    property::kFillColor.normal(theme::kPanel),
    property::kBorderColor.normal(theme::kHairline),
};

// Static texts. The lines are centred in the node's height, unless kParagraph follows.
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

// A picture before a button's title.
struct Icon {
  Image image;
  int size = theme::kIconSize;

  constexpr PropertyTable<8> properties() const {
    return {property::kIconPlacement(IconPlacement::kLeft), property::kIconSize(size),
            property::kTextX(theme::kTightGap), property::kIcon.normal(image)};
  }
};

// A button of a bar. It has no frame until it has the focus.
inline constexpr Properties kBarButton{
    kLabel,
    kOutline,
    property::kFitTitle(true),
    property::kReportHover(true),
    property::kTextInset(theme::kGap),
    property::kHeight(6 * theme::kGrid),
    Looks(property::kTextColor,
          {.focused = theme::kText, .hover = theme::kText, .hover_focused = theme::kText}),
    property::kBorderColor.normal(theme::kClear),
    property::kBorderColor.hover(theme::kClear),
    Looks(property::kFillColor,
          {theme::kClear, theme::kFocusTint, theme::kClear, theme::kHoverTint, theme::kFocusTint})};

inline constexpr Properties kListRows{
    Looks(property::kRowTextColor, {theme::kText, theme::kText, {}, theme::kText, theme::kText}),
    Looks(property::kRowBackground, {.focused = theme::kFocusTint,
                                     .hover = theme::kHoverTint,
                                     .hover_focused = theme::kFocusTint})};

}  // namespace orvo::look
