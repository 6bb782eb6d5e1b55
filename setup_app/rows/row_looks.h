// The look of every question's row: the prompt on the left, and the values in one column on the
// right. A row is as high as its prompt needs, and lights up as a whole.
#pragma once

#include "setup_app/looks.h"

namespace orvo::row_look {

inline constexpr int kLineHeight = 26;
inline constexpr int kIndent = theme::kPadding;
inline constexpr int kValueWidth = 75 * theme::kGrid;
inline constexpr int kReadoutWidth = 18 * theme::kGrid;
inline constexpr int kChevronWidth = 6 * theme::kGrid;

inline constexpr PropertyTable<12> kRow{property::kAutoHeight(true),
                                        Spacing{{kIndent, 5}, {theme::kGap, 0}}, look::kFocusTints};

// Nothing in these can be changed, so they do not light up, and stand closer.
inline constexpr PropertyTable<12> kTextRow{property::kAutoHeight(true),
                                            Spacing{{kIndent, 1}, {theme::kGap, 0}}};

inline constexpr PropertyTable<3> kWrapping{property::kHeight(kLineHeight),
                                            property::kAutoHeight(true),
                                            property::kMinimumHeight(kLineHeight)};

// The margin puts it on one baseline with the text of a field.
inline constexpr Properties kPrompt{look::kBody, kWrapping, property::kVMargin(1)};
inline constexpr Properties kTextPrompt{kPrompt, property::kTextColor.normal(theme::kLabelText)};
inline constexpr Properties kTablePrompt{kTextPrompt, property::kTextSize(theme::kSmallSize)};

// The room above it sets its group off from the one before.
inline constexpr Properties kSubtitle{look::kSubtitle, kWrapping, property::kMinimumHeight(32),
                                      property::kTextVAlign(Alignment::kEnd)};
inline constexpr Properties kSeparator{property::kHeight(theme::kPadding),
                                       property::kTextColor.normal(theme::kHairline)};

inline constexpr Properties kLink{
    look::kBody, kWrapping,
    Looks(property::kTextColor,
          {.focused = theme::kText, .hover = theme::kText, .hover_focused = theme::kText})};
inline constexpr Properties kChevron{Sized{kChevronWidth, kLineHeight},
                                     property::kImage.normal(Image::kRowChevron)};

inline constexpr Properties kReadout{look::kLabel, Sized{kReadoutWidth, kLineHeight},
                                     property::kTextColor.normal(theme::kAccent),
                                     property::kTextHAlign(Alignment::kEnd)};

inline constexpr Properties kField{Sized{kValueWidth, kLineHeight}};
inline constexpr Properties kComboBox{look::kEditField, look::kListRows, kField};
inline constexpr Properties kSwitch{property::kHeight(kLineHeight)};
inline constexpr Properties kTextValue{kPrompt, property::kWidth(kValueWidth)};
inline constexpr Properties kTableValue{kTextValue, property::kTextSize(theme::kSmallSize)};
inline constexpr Properties kClockValue{look::kBody, kField, property::kSelectable(false),
                                        property::kFieldVAlign(Alignment::kCenter)};

}  // namespace orvo::row_look
