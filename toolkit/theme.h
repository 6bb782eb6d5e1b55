// The look of the graphical setup: every colour, text size and spacing, by name. Lengths are in
// design units, which are pixels on a screen of 1024 x 768.
#pragma once

#include "platform/protocols/gui_resources.h"
#include "toolkit/base/color.h"
#include "toolkit/base/geometry.h"

namespace orvo::theme {

inline constexpr Size kDesignSize{1024, 768};

// Surfaces, from the back to the front.
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;
inline constexpr Color kClear = 0x00FFFFFF;  // Unlike kNoColor, it replaces the colour in use.
inline constexpr Color kGroundTop = 0xFF0B0F14;
inline constexpr Color kGroundBottom = 0xFF141B23;
inline constexpr Color kBar = 0xFF0E141A;
inline constexpr Color kPanel = 0xFF18212B;
inline constexpr Color kRaisedPanel = 0xFF1F2A36;  // Dialogs and open lists.
inline constexpr Color kField = 0xFF0E141A;        // The well of an edit field or a combo box.
inline constexpr Color kScrim = 0xB0000000;        // Dims the page behind a dialog.
inline constexpr Color kHairline = 0xFF2C3947;
inline constexpr Color kFieldEdge = 0xFF43546A;

// Text.
inline constexpr Color kText = kWhite;
inline constexpr Color kLabelText = 0xFFB4BFCB;
inline constexpr Color kDisabledText = 0xFF777777;
inline constexpr Color kTextOnAccent = kGroundTop;

// The accent is kept for focus, selection and live data, and the alert colour for alerts.
inline constexpr Color kAccent = 0xFF1CECFE;
inline constexpr Color kAlert = 0xFFFF0037;
inline constexpr Color kFocusTint = WithAlpha(kAccent, 0x2E);
inline constexpr Color kFocusEdge = kAccent;
inline constexpr Color kHoverTint = WithAlpha(kAccent, 0x14);
inline constexpr Color kHoverEdge = WithAlpha(kAccent, 0x80);
inline constexpr Color kDisabledEdge = kHairline;

// Fonts. A character that a font lacks is taken from another.
inline constexpr const EFI_GUID& kRegularFont = kGuiFontFiles[0];
inline constexpr const EFI_GUID& kBoldFont = kGuiFontFiles[1];

// Text sizes.
inline constexpr int kCaptionSize = 12;
inline constexpr int kSmallSize = 13;  // Help, labels and subtitles.
inline constexpr int kBodySize = 15;
inline constexpr int kHeadingSize = 16;
inline constexpr int kTitleSize = 22;
inline constexpr int kReadingSize = 24;  // A reading on the dashboard.

// Spacing, on a grid of four units.
inline constexpr int kGrid = 4;
inline constexpr int kTightGap = kGrid;
inline constexpr int kGap = 2 * kGrid;
inline constexpr int kPadding = 4 * kGrid;
inline constexpr int kPageMargin = 6 * kGrid;
inline constexpr int kRowHeight = 34;
inline constexpr int kFieldHeight = 7 * kGrid;
inline constexpr int kButtonHeight = 9 * kGrid;
inline constexpr int kIconSize = 4 * kGrid;
inline constexpr int kFocusEdgeWidth = 3;
inline constexpr int kCornerRadius = 4;

// What a widget wears until a property says otherwise.
inline constexpr Color kWidgetFill = 0x80FFFFFF;
inline constexpr Color kWidgetBorder = 0xFF404040;
inline constexpr Color kWidgetShadow = kBlack;
inline constexpr int kWidgetLabelInset = 30;
inline constexpr int kWidgetFrameInset = 10;
inline constexpr int kWidgetCornerRadius = 5;
inline constexpr Color kControlText = 0xFF404040;
inline constexpr Color kControlBorder = kWhite;
inline constexpr Color kControlFill = 0x33FFFFFF;
inline constexpr Color kDisabledControlFill = 0x0CFFFFFF;
inline constexpr int kControlFrameInset = 3;
inline constexpr int kControlTextSize = 20;
inline constexpr int kTextViewSize = 18;
inline constexpr uint8_t kMarkedAlpha = 0x14;  // Of the focus colour, where the focus last was.
inline constexpr Size kToggleSize{24 * kGrid, kFieldHeight};
inline constexpr int kToggleWordSize = 14;
inline constexpr uint8_t kIdleWordAlpha = 0x99;
inline constexpr Size kStepperSize{14 * kGrid, 5 * kGrid};
inline constexpr int kClockTimeSize = 32;
inline constexpr int kImageLabelSize = 9;
inline constexpr Color kProgressTrack = kWhite;
inline constexpr Color kProgressFill = 0xFFF08040;
inline constexpr Color kDialMajorTick = 0xFFD06515;
inline constexpr int kDialLabelSize = 10;
inline constexpr Color kWindowFrame = 0xFFF08040;
inline constexpr Color kWindowGround = 0xFFEFEFEF;
inline constexpr Color kHistoryOutline = 0x77FFFFFF;

// Dialogs.
inline constexpr Color kDialogBand = 0xFF2B2C2D;
inline constexpr Color kDialogOutline = 0xFF727271;
inline constexpr Color kDialogButtonFocus = WithAlpha(kAccent, 0xCC);
inline constexpr Size kDialogButtonSize{130, 35};
inline constexpr int kDialogTitleSize = 18;
inline constexpr int kDialogTextSize = 14;

// The dashboard and its charts.
inline constexpr int kCardRadius = 6;
inline constexpr int kCardPadding = 3 * kGrid;
inline constexpr int kCardTitleSize = 14;
inline constexpr int kFanSpeedSize = 18;
inline constexpr Color kThrifty = 0xFF6CE55A;  // The power-saving mode.
inline constexpr Color kSavedCurve = 0xFFCCCCCC;
inline constexpr Color kEditedCurve = 0xFFFF0000;
inline constexpr uint8_t kUnderCurveAlpha = 0x24;

// Lists and trees.
inline constexpr Color kScrollThumb = 0xFF66778C;
inline constexpr Color kTreeFocusTint = WithAlpha(kWhite, 0x55);
inline constexpr Color kTreeHoverTint = WithAlpha(kWhite, 0x33);

// The pointer and its tooltip.
inline constexpr Size kCursorSize{32, 32};
inline constexpr Color kTooltipGround = kWhite;
inline constexpr Color kTooltipText = kBlack;
inline constexpr int kTooltipPadding = 3;

}  // namespace orvo::theme
