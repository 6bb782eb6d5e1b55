// The theme as properties. A widget wears its look from here unless it is given a colour or a
// picture; a page that wants to change only some of it starts from the same table:
//
//   Properties{look::kPushButton, Box{40, 80, 120, 36}, property::kTextColor.normal(theme::kAlert)}
#pragma once

#include "toolkit/theme.h"
#include "toolkit/widgets/properties.h"

namespace orvo::look {

inline constexpr PropertyTable<3> kText{
    property::kTextSize(theme::kBodySize),
    property::kTextColor.normal(theme::kText),
    property::kTextColor.disabled(theme::kDisabledText),
};

inline constexpr PropertyTable<4> kFocusTints = Looks(
    property::kBackground,
    {.focused = theme::kFocusTint, .hover = theme::kHoverTint, .hover_focused = theme::kFocusTint});

// A text without a frame that can take the focus.
inline constexpr PropertyTable<12> kFocusableText{
    kText,
    kFocusTints,
    Looks(property::kTextColor,
          {.focused = theme::kAccent, .hover = theme::kText, .hover_focused = theme::kAccent}),
};

// A rounded outline at the very edge of the view.
inline constexpr PropertyTable<10> kOutline{
    property::kFill(true),
    property::kBorder(true),
    property::kShadow(false),
    property::kFrameInset(0),
    property::kCornerRadius(theme::kCornerRadius),
    Looks(property::kBorderColor, {theme::kFieldEdge, theme::kFocusEdge, theme::kDisabledEdge,
                                   theme::kHoverEdge, theme::kFocusEdge}),
};

inline constexpr Properties kPushButton{
    kText,
    kOutline,
    Looks(property::kFillColor, {theme::kRaisedPanel, theme::kFocusTint, theme::kPanel,
                                 theme::kHoverTint, theme::kFocusTint}),
    Looks(property::kTextColor,
          {.focused = theme::kText, .hover = theme::kText, .hover_focused = theme::kText}),
    property::kMarkedTextColor(theme::kAccent),
    property::kTextHAlign(Alignment::kCenter),
    property::kTextInset(theme::kGap),
    Sized{30 * theme::kGrid, theme::kButtonHeight},
};

inline constexpr Properties kSplitButton{
    kPushButton,
    property::kTextHAlign(Alignment::kStart),
    property::kSecondTargetImage(Image::kRemoveMark),
    property::kSecondTargetHoverImage(Image::kRemoveMarkHover),
};

inline constexpr Properties kEditField{
    kText,
    kOutline,
    Looks(property::kFillColor,
          {theme::kField, theme::kFocusTint, theme::kPanel, theme::kField, theme::kFocusTint}),
    property::kFieldVAlign(Alignment::kCenter),
    property::kTextX(theme::kGap),
    Sized{40 * theme::kGrid, theme::kFieldHeight},
};

inline constexpr Properties kDropDownList{
    kText,
    kOutline,
    property::kFillColor.normal(theme::kRaisedPanel),
};

inline constexpr Properties kTreeNode{kText, property::kAutoHeight(true)};

inline constexpr Properties kDateTimeEditor{
    kFocusableText,
    property::kTextX(theme::kGap),
    Spacing{.start = {theme::kGap, 0}, .gap = {theme::kTightGap, theme::kTightGap}},
    Sized{40 * theme::kGrid, theme::kFieldHeight},
};

inline constexpr Properties kToggleSwitch{
    kText,
    Sized{theme::kToggleSize.width, theme::kToggleSize.height},
};

inline constexpr Properties kClock{
    kFocusableText,
    property::kTextColor.hover(theme::kAccent),
    property::kHMargin(theme::kGap),
    Sized{46 * theme::kGrid, 11 * theme::kGrid},
};

inline constexpr PropertyTable<2> kSeparator{
    property::kTextColor.normal(theme::kHairline),
    property::kHeight(theme::kGap),
};

inline constexpr PropertyTable<5> kProgressBar{
    property::kBackground.normal(theme::kHairline),
    property::kBackground.disabled(theme::kDisabledText),
    property::kLineColor(theme::kAccent),
    Sized{50 * theme::kGrid, theme::kGap},
};

inline constexpr PropertyTable<2> kFan{Sized{10 * theme::kGrid, 10 * theme::kGrid}};

inline constexpr Properties kMultiLineEdit{
    kEditField,
    property::kFieldVAlign(Alignment::kStart),
    property::kVMargin(theme::kGap),
    Sized{80 * theme::kGrid, 92 * theme::kGrid},
};

inline constexpr PropertyTable<6> kDial{
    property::kTextColor.normal(theme::kLabelText),
    property::kLineColor(theme::kText),
    property::kStartAngle(90),
    property::kEndAngle(360),
    Sized{50 * theme::kGrid, 50 * theme::kGrid},
};

inline constexpr PropertyTable<1> kFloatingWindow{property::kBackground.normal(theme::kFieldEdge)};

}  // namespace orvo::look
