/*
 * Lets the user step through the performance modes and shows the chosen one as a name, an emblem
 * and a meter. The state is in g_selector: ReadPerformanceMode fills it from the board, the
 * buttons and pictures step it, and ShowPerformanceMode brings the card into line with it. The
 * board hears of a choice only through StorePerformanceMode. Showing needs a page that has been
 * built.
 */
#include "setup_app/vy_mode/performance_selector.h"

#include "board/information/processor.h"
#include "board/services/board_service.h"
#include "setup_app/tree/binding.h"
#include "setup_app/vy_mode/cards.h"
#include "toolkit/widgets/transition_image.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kCard, kEmblem, kMeter, kName };

struct ModeLook {
  Text name;
  Image emblem;
  Image meter;
  Color color;
};

// By PerformanceMode.
constexpr ModeLook kModes[] = {
    {Text::kModePowerSaving, Image::kPowerSavingEmblem, Image::kPowerSavingMeter, theme::kThrifty},
    {Text::kModeNormal, Image::kNormalEmblem, Image::kNormalMeter, theme::kText},
    {Text::kModeOptimal, Image::kOptimalEmblem, Image::kOptimalMeter, theme::kAlert},
    {Text::kModeCustomized, Image::kCustomizedEmblem, Image::kCustomizedMeter, theme::kAccent},
};

// The count is the number of modes that the board offers, the other two are positions in kModes.
// The shown one is empty until a mode has been displayed on the present page.
struct Selector {
  int count = std::size(kModes);
  int current = static_cast<int>(PerformanceMode::kNormal);
  std::optional<int> shown;
};

SessionState<Selector> g_selector;

// Some processors cannot save power in this way.
int FirstMode() {
  const bool restricted =
      ReadBoardRegister83B0().path == ReadoutPath::kSmnLowFirst || IsCpuFamily17hModel08h();
  return static_cast<int>(restricted ? PerformanceMode::kNormal : PerformanceMode::kPowerSaving);
}

// The one after it is "Customized", which only the board chooses.
int LastMode() { return g_selector->count - 2; }

void OnPerformanceModePrev() {
  // Goes round between the first and the last mode. With four modes the last is 4 - 2 = 2, so
  // stepping back from the first leads to 2, and so does stepping back from "Customized" at 3.
  int& mode = g_selector->current;
  mode = mode > FirstMode() ? mode - 1 : LastMode();
  ShowPerformanceMode();
}

void OnPerformanceModeNext() {
  int& mode = g_selector->current;
  // From "Customized", 3 < 2 fails and the step leads to the first mode. Once left, it cannot be
  // reached again by stepping.
  mode = mode < LastMode() ? mode + 1 : FirstMode();
  ShowPerformanceMode();
}

// The arrow's; the pictures and the name step on in the same way.
void OnPerformanceModeNextButton() { OnPerformanceModeNext(); }

// The rows start at 88, 114 and 140 and end at 166, beside the meter, which reaches from 87 to
// 167.
constexpr PageDescriptor MeterLabel(int row, Text text) {
  return {{},
          Node::kCard,
          kStaticText,
          {Box{176, 88 + 26 * row, 110, 26}, look::kCaption},
          {.text = text}};
}

// The focus stays on the name between them.
constexpr Properties Arrow(int x, Image normal, Image hover) {
  return {Box{x, 188, 25, 25}, property::kKeepProportions(true), property::kSelectable(false),
          property::kActivateUnselectable(true),
          Looks(property::kImage, {.normal = normal, .hover = hover})};
}

// clang-format off
constexpr PageDescriptor kCard[] = {
    {Node::kCard, {}, kPage, {right_column::kTuningCard, look::kCard}},
    {{}, Node::kCard, kStaticText, {look::CardTitle{265}}, {.text = Text::kVyTuning}},
    {{}, Node::kCard, kStaticText, {Box{12, 31, 265, 52}, look::kCaption, look::kParagraph},
     {.text = Text::kVyTuningHint}},
    {Node::kEmblem, Node::kCard, kTransitionImage,
     {Box{12, 102, 50, 50}, property::kKeepProportions(true)},
     {.on_activate = OnPerformanceModeNext}},
    {Node::kMeter, Node::kCard, kTransitionImage, {Box{76, 87, 90, 80}},
     {.on_activate = OnPerformanceModeNext}},
    MeterLabel(0, Text::kVyQuiet),
    MeterLabel(1, Text::kVyPerformance),
    MeterLabel(2, Text::kVyEnergySaving),
    {{}, Node::kCard, kButton, {Arrow(12, Image::kPreviousMode, Image::kPreviousModeHover)},
     {.on_activate = OnPerformanceModePrev}},
    {Node::kName, Node::kCard, kButton,
     {look::kPushButton, Box{45, 184, 199, 32}, property::kFillColor.normal(theme::kField)},
     {.on_activate = OnPerformanceModeNext}},
    {{}, Node::kCard, kButton, {Arrow(252, Image::kNextMode, Image::kNextModeHover)},
     {.on_activate = OnPerformanceModeNextButton}},
};
// clang-format on

void ChangePicture(Node id, Transition transition, Image ModeLook::*picture) {
  // The member pointer says which of a mode's pictures is meant, so the emblem and the meter share
  // this code. The node gets its new picture even when there is no widget or no earlier mode to
  // move on from.
  PageNode& node = NodeOfVyMode(id);
  ApplyPropertyTable(node,
                     Properties{property::kImage.normal(kModes[g_selector->current].*picture)});
  auto* widget = WidgetOf<CTransitionImage>(node);
  if (widget == nullptr || !g_selector->shown) return;
  // The transition starts from the picture of the mode shown before, so g_selector->shown must
  // still hold that mode here.
  widget->GetOutgoingView().SetImageById(kModes[*g_selector->shown].*picture);
  widget->SetTransition(transition);
  widget->StartTransition();
}

}  // namespace

// The name and the pictures are blank in a new card. Resetting the state empties the shown mode as
// well, so that the next ShowPerformanceMode does not take the card for up to date.
void BuildPerformanceSelector(PageNode& page) {
  *g_selector = {};
  AppendNodes(page, kCard);
}

void ReadPerformanceMode() {
  const std::optional<PerformanceChoice> choice = kBoardService.GetPerformanceMode();
  // Without an answer the earlier count and choice stay.
  if (!choice) return;
  // At least 2, so that LastMode() does not become negative, and at most the table's length, since
  // the choice is an index into it.
  g_selector->count = std::clamp<int>(choice->count, 2, std::size(kModes));
  // A mode past the count becomes the last one: with four modes, a 7 becomes 3.
  g_selector->current = std::min(static_cast<int>(choice->mode), g_selector->count - 1);
}

void ShowPerformanceMode() {
  // An empty optional equals no number, so the first call after a build always goes on.
  if (g_selector->shown == g_selector->current) return;
  const ModeLook& mode = kModes[g_selector->current];
  PageNode& name = NodeOfVyMode(Node::kName);
  // On the tint of the focus it stays white, for red could not be read there.
  ApplyPropertyTable(
      name, Properties{Looks(property::kTextColor, {.normal = mode.color, .hover = mode.color}),
                       property::kMarkedTextColor(mode.color)});
  SetNodeText(name, mode.name);
  ChangePicture(Node::kEmblem, Transition::kSlide, &ModeLook::emblem);
  ChangePicture(Node::kMeter, Transition::kWipe, &ModeLook::meter);
  // Set last, because both calls of ChangePicture still need the old value.
  g_selector->shown = g_selector->current;
}

void StorePerformanceMode() {
  kBoardService.SetPerformanceMode(static_cast<PerformanceMode>(g_selector->current));
}

// The choice itself is untouched and is still stored while the card is hidden.
void HidePerformanceSelector(bool hidden) {
  SetNodeState(NodeOfVyMode(Node::kCard), hidden ? ControlState::kHidden : ControlState::kNormal);
}

}  // namespace orvo
