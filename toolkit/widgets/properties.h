// The names of all properties, and the groups of them that pages are written in.
//
//   property::kTextSize(15)   property::kTextColor.focused(theme::kAccent)   Box{40, 80, 48, 48}
#pragma once

#include "toolkit/base/color.h"
#include "toolkit/widgets/looks.h"

namespace orvo {

enum class Orientation : int8_t { kNone = -1, kVertical, kHorizontal };

constexpr std::optional<Axis> AxisOf(Orientation orientation) {
  if (orientation == Orientation::kVertical) return Axis::kY;
  return orientation == Orientation::kHorizontal ? std::optional(Axis::kX) : std::nullopt;
}

enum class IconPlacement : uint8_t { kNone, kLeft, kRight, kAbove };

enum class ToggleStyle : uint8_t { kNoWords, kOnOff, kPwmDc };

// Which keys an item row keeps for moving among its own children.
enum class RowDirection : uint8_t { kNone, kArrowsAndTab, kArrows, kArrowsFromRight };

// How a page moves the focus. Left and Right move within it unless the name says otherwise.
enum class NavigationMode : uint8_t {
  kWrap,              // So do Up and Down, and all four wrap around.
  kWrapOnScreen,      // Likewise, but they wrap only in a page of the screen itself.
  kSiblings,          // Left, Right and Tab move among the siblings; Up and Down are dropped.
  kPassDown,          // Down goes to the parent and Up is dropped.
  kPassUp,            // Up goes to the parent and Down is dropped.
  kPassUpAndDown,     // Both go to the parent.
  kLeftAndRightOnly,  // Both are dropped, and no key leaves the page.
  kPassEverything,
};

// What the fan charts draw.
struct FanConfigRecord;
struct GraphParameters;

namespace property {

// Every control.

inline constexpr Property<int> kX{301, Axis::kX};
inline constexpr Property<int> kY{302, Axis::kY};
inline constexpr Property<int> kWidth{303, Axis::kX};
inline constexpr Property<int> kHeight{304, Axis::kY};
inline constexpr Property<int> kHMargin{322, Axis::kX};
inline constexpr Property<int> kVMargin{323, Axis::kY};
inline constexpr Property<uint8_t> kAlpha{329};
inline constexpr Property<bool> kAutoHeight{330};
inline constexpr Property<bool> kAutoWidth{331};
inline constexpr Property<bool> kAutoSize{332};
inline constexpr Property<bool> kSelectable{335};
inline constexpr Property<bool> kLinkMarking{366};
inline constexpr Property<bool> kFill{393};
inline constexpr Property<bool> kBorder{394};
inline constexpr Property<bool> kShadow{395};
inline constexpr Property<int> kCornerRadius{1025, Axis::kY};
inline constexpr Property<int> kFrameInset{1026};
// On a screen of another shape than the design's, the box shrinks to its own shape about its
// middle.
inline constexpr Property<bool> kKeepProportions{1040};
inline constexpr Property<bool> kKeyToNeighbour{409};

inline constexpr Property<const EFI_GUID*> kFont{309};
inline constexpr Property<int> kTextSize{310, Axis::kY};

inline constexpr PerLook<Property<Color>> kTextColor{{305}, {314}, {315}, {316}, {317}};
inline constexpr PerLook<Property<Color>> kBackground{{306}, {336}, {339}, {337}, {338}};
inline constexpr PerLook<Property<Color>> kBorderColor{{1000}, {1001}, {1002}, {1003}, {1004}};
inline constexpr PerLook<Property<Color>> kFillColor{{1005}, {1006}, {1007}, {1008}, {1009}};
inline constexpr Property<Color> kMarkedTextColor{1024};

inline constexpr PerLook<ImageProperty> kImage{
    .normal = {{372}, {367}, {313}},
    .focused = {{373}, {368}, {324}},
    .hover = {{375}, {370}, {326}},
    .hover_focused = {{376}, {371}, {327}},
};
inline constexpr PerLook<ImageProperty> kIcon{
    .normal = {{382}, {377}},
    .focused = {{383}, {378}},
    .disabled = {{386}, {381}},
    .hover = {{384}, {379}},
    .hover_focused = {{385}, {380}},
};

// Containers. They scale these lengths themselves.

inline constexpr Property<Orientation> kOrientation{340};
inline constexpr Property<int> kCrossExtra{341};  // Added to a list's size across its axis.
inline constexpr Property<int> kStartX{342};
inline constexpr Property<int> kStartY{343};
inline constexpr Property<int> kHorizontalGap{344};
inline constexpr Property<int> kVerticalGap{345};
inline constexpr Property<int> kListStart{346};
inline constexpr Property<int> kListGap{347};
inline constexpr Property<NavigationMode> kNavigationMode{353};
inline constexpr Property<bool> kKeepTab{1041};  // Tab goes round a page, whatever its mode.
inline constexpr Property<uint8_t> kTimeoutTicks{354};
inline constexpr Property<bool> kActivateFocusedItem{388};
inline constexpr Property<bool> kNoWrap{400};
inline constexpr Property<bool> kClipChildren{405};
inline constexpr Property<RowDirection> kRowDirection{407};

// Texts.

inline constexpr Property<Alignment> kTextHAlign{312};
inline constexpr Property<Alignment> kTextVAlign{328};
// What the first of those means to edit fields, combo boxes and the date and time editors.
inline constexpr Property<Alignment> kFieldVAlign{kTextHAlign.id};
inline constexpr Property<int> kTextX{333, Axis::kX};
inline constexpr Property<int> kTextInset{334, Axis::kX};
inline constexpr Property<bool> kCommitOnChange{355};
inline constexpr Property<int> kMinimumHeight{402, Axis::kY};
inline constexpr Property<int> kLabelX{403, Axis::kX};
inline constexpr Property<int> kLabelY{404, Axis::kY};
// How many of the texts that a static text showed last keep their drawings.
inline constexpr Property<uint8_t> kKeptDrawings{410};

// Buttons.

inline constexpr Property<bool> kFitTitle{349};
inline constexpr Property<int> kIconSize{350, Axis::kY};  // As the title beside it is.
inline constexpr Property<int> kButtonWidth{351, Axis::kX};
inline constexpr Property<IconPlacement> kIconPlacement{352};
inline constexpr Property<bool> kActivateOnFocus{392};
inline constexpr Property<Color> kTitleBackground{396};
inline constexpr Property<Color> kTitleFocusBackground{397};
inline constexpr Property<bool> kActivateUnselectable{399};
inline constexpr Property<bool> kReportHover{401};
inline constexpr Property<bool> kWrapTitle{406};
inline constexpr Property<Image> kSecondTargetImage{604};
inline constexpr Property<Image> kSecondTargetHoverImage{605};

// Toggle switches.

inline constexpr Property<ToggleStyle> kToggleStyle{398};
inline constexpr PerLook<ImageProperty> kOnImage{
    {{549}, {539}, {501}}, {{557}, {547}, {507}}, {{551}, {541}, {503}},
    {{555}, {543}, {505}}, {{553}, {545}, {509}},
};
inline constexpr PerLook<ImageProperty> kOffImage{
    {{550}, {540}, {502}}, {{558}, {548}, {508}}, {{552}, {542}, {504}},
    {{556}, {544}, {506}}, {{554}, {546}, {510}},
};

// Drop-down lists and combo boxes.

inline constexpr Property<bool> kFitRows{390};
inline constexpr Property<bool> kMayOpenUpward{391};
inline constexpr Property<bool> kCloseOnClickOutside{408};
inline constexpr Property<int> kComboButtonHeight{512, Axis::kY};
inline constexpr Property<int> kComboButtonWidth{513, Axis::kX};
inline constexpr PerLook<Property<Color>> kListTextColor{{1010}, {1012}, {}, {1014}, {}};
inline constexpr PerLook<Property<Color>> kListBackground{{1011}, {1013}, {}, {1015}, {}};
inline constexpr PerLook<Property<Color>> kRowTextColor{{1016}, {1018}, {}, {1020}, {1022}};
inline constexpr PerLook<Property<Color>> kRowBackground{{1017}, {1019}, {}, {1021}, {1023}};

// Tree nodes.

inline constexpr Property<bool> kExpandable{348};
inline constexpr Property<Image> kExpandedImage{599};
inline constexpr Property<Image> kCollapsedImage{600};
inline constexpr Property<Image> kTrailingImage{602};
inline constexpr Property<Image> kTrailingHoverImage{603};

// Date and time editors.

inline constexpr Property<int> kFieldWidth{527, Axis::kX};
inline constexpr Property<int> kFieldHeight{528, Axis::kY};
inline constexpr PerLook<ImageProperty> kUpStepperImage{.normal = {{582}, {565}, {519}},
                                                        .focused = {{585}, {568}, {522}},
                                                        .hover = {{584}, {567}, {521}}};
inline constexpr PerLook<ImageProperty> kDownStepperImage{.normal = {{586}, {569}, {523}},
                                                          .focused = {{589}, {573}, {526}},
                                                          .hover = {{588}, {571}, {525}}};
inline constexpr PerLook<ImageProperty> kSetButtonImage{.normal = {{590}, {574}, {529}},
                                                        .focused = {{593}, {577}, {532}},
                                                        .hover = {{592}, {576}, {531}}};
inline constexpr PerLook<ImageProperty> kCancelButtonImage{.normal = {{594}, {578}, {533}},
                                                           .focused = {{597}, {581}, {536}},
                                                           .hover = {{596}, {580}, {535}}};

// Dials.

inline constexpr Property<const EFI_GUID*> kDialFaceFile{514};
inline constexpr Property<const EFI_GUID*> kFirstPointerFile{515};
inline constexpr Property<const EFI_GUID*> kSecondPointerFile{516};
inline constexpr Property<int> kStartAngle{517};
inline constexpr Property<int> kEndAngle{518};

// Fan charts.

inline constexpr Property<const FanConfigRecord*> kFanRecord{361};
inline constexpr Property<int> kChartX{364, Axis::kX};
inline constexpr Property<int> kChartY{365, Axis::kY};
inline constexpr Property<const GraphParameters*> kGraphParameters{387};
inline constexpr Property<Color> kLineColor{389};  // Also of a progress bar and a dial's scale.

}  // namespace property

struct At {
  int x;
  int y;

  constexpr PropertyTable<2> properties() const { return {property::kX(x), property::kY(y)}; }
};

struct Sized {
  int width;
  int height;

  constexpr PropertyTable<2> properties() const {
    return {property::kWidth(width), property::kHeight(height)};
  }
};

struct Box {
  int x;
  int y;
  int width;
  int height;

  constexpr PropertyTable<4> properties() const { return {At{x, y}, Sized{width, height}}; }
};

struct VerticalList {
  int start = 0;
  int gap = 0;

  constexpr PropertyTable<3> properties() const {
    return {property::kOrientation(Orientation::kVertical), property::kListStart(start),
            property::kListGap(gap)};
  }
};

struct HorizontalList {
  int start = 0;
  int gap = 0;

  constexpr PropertyTable<3> properties() const {
    return {property::kOrientation(Orientation::kHorizontal), property::kListStart(start),
            property::kListGap(gap)};
  }
};

// For the containers that place their children in rows.
struct Spacing {
  Point start;
  Point gap;

  constexpr PropertyTable<4> properties() const {
    return {property::kStartX(start.x), property::kStartY(start.y), property::kHorizontalGap(gap.x),
            property::kVerticalGap(gap.y)};
  }
};

// One value for each look that is given one: `Looks(property::kTextColor, {.hover = kAccent})`.
template <typename T>
constexpr PropertyTable<kEveryLook.size()> Looks(const PerLook<Property<T>>& family,
                                                 const std::type_identity_t<PerLook<T>>& values) {
  PropertyTable<kEveryLook.size()> table;
  for (const Look look : kEveryLook) {
    if (values[look] != T() && family[look].id != kNoProperty)
      table.Add(family[look](values[look]));
  }
  return table;
}

constexpr PropertyTable<kEveryLook.size()> Looks(const PerLook<ImageProperty>& family,
                                                 const PerLook<Image>& images) {
  PerLook<Property<Image>> ids;
  for (const Look look : kEveryLook) ids[look] = family[look].id;
  return Looks(ids, images);
}

}  // namespace orvo
