#include "setup_app/fans/fan_page.h"

#include "board/fans/fan_control.h"
#include "board/services/board_service.h"
#include "core/passwords/password_checks.h"
#include "setup_app/bars/mode_frame.h"
#include "setup_app/fans/axis_labels.h"
#include "setup_app/fans/fan_curve_chart.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/mini_chart.h"
#include "toolkit/widgets/image_button.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node {
  kRoot,
  kFanColumn,
  kFanList,
  kFanName,
  kDrive,
  kGrid,
  kDimGrid,
  kCharts,
  kProfiles,
  kFanOff,
  kFanOffText,
  kButtons,
  kUndo,
  kApply,
};

struct FanRow {
  FanItem item;
  Text name;
};

constexpr FanRow kFans[] = {
    {FanItem::kCpu, Text::kCpuFan},
    {FanItem::kChassis1, Text::kChassisFan1},
    {FanItem::kChassis2, Text::kChassisFan2},
    {FanItem::kChassis3, Text::kChassisFan3},
};
static_assert(kBoardService.FanCount > 0 && kBoardService.FanCount <= std::size(kFans));

// The node id of a profile's button is the profile, and that of a fan's chart the fan.
constexpr FanProfile kProfiles[] = {FanProfile::kStandard, FanProfile::kSilent, FanProfile::kTurbo,
                                    FanProfile::kFullSpeed, FanProfile::kManual};

struct FanPage {
  Ref<PageNode> page;
  size_t fan = 0;  // The one whose chart is shown.
};

SessionState<FanPage> g_fan_page;

PageNode& Part(NodeId id) { return NodeOf(*g_fan_page->page, id); }

std::span<const FanRow> Fans() { return std::span(kFans).first(kBoardService.FanCount); }

PageNode& FindFanChartNode(FanItem fan) { return NodeOf(Part(Node::kCharts), fan); }
// Null until the page's widgets are made.
CFanCurveChart* FindChart(FanItem fan) { return WidgetOf<CFanCurveChart>(FindFanChartNode(fan)); }
CFanCurveChart* FindCurrentChart() { return FindChart(kFans[g_fan_page->fan].item); }
// For the handlers of the page's widgets, which all exist by then.
CFanCurveChart& ChartOf(FanItem fan) { return *FindChart(fan); }
CFanCurveChart& CurrentChart() { return *FindCurrentChart(); }

// What the controls show.

void Show(NodeId id, bool shown) {
  SetNodeState(Part(id), shown ? ControlState::kNormal : ControlState::kHidden);
}

void MarkChosen(PageNode& button, bool chosen) {
  const Color text = chosen ? theme::kAccent : theme::kText;
  ApplyPropertyTable(
      button,
      Properties{Looks(property::kTextColor,
                       {text, text, chosen ? theme::kText : theme::kDisabledText, text, text}),
                 property::kBorderColor.normal(chosen ? theme::kHoverEdge : theme::kFieldEdge)});
}

void FocusProfileButton() {
  if (const CFanCurveChart* chart = FindCurrentChart()) FocusNode(Part(chart->GetFan().Profile));
}

void ShowDriveToggle(FanDrive drive) {
  Show(Node::kDrive, drive != FanDrive::kNotProgrammable);
  SetNodeValue(Part(Node::kDrive), drive == FanDrive::kPwm ? 1 : 0);
}

void UpdateFanOffOption(const CFanCurveChart& chart) {
  const FanConfigRecord& fan = chart.GetFan();
  ControlState state =
      fan.Profile == FanProfile::kManual ? ControlState::kNormal : ControlState::kDisabled;
  if (!fan.OptionSupported) state = ControlState::kHidden;
  if (auto* button = WidgetOf<CImageButton>(Part(Node::kFanOff))) {
    button->SetTwoLayers(chart.GetOption());
  }
  for (const Node id : {Node::kFanOff, Node::kFanOffText}) SetNodeState(Part(id), state);
}

void SetEditButtonsDisabled(bool disabled) {
  // The focus cannot stay on a button that goes grey.
  const PageNode* focused = FocusedNode();
  if (disabled && (focused == &Part(Node::kUndo) || focused == &Part(Node::kApply))) {
    FocusProfileButton();
  }
  for (const Node id : {Node::kUndo, Node::kApply}) {
    SetNodeState(Part(id), disabled ? ControlState::kDisabled : ControlState::kNormal);
  }
}

void HideFanCharts() {
  for (const FanRow& row : Fans()) Show(row.item, false);
}

// Its chart is shown once the others have been hidden.
void ShowCurrentFan() {
  const CFanCurveChart* shown = FindCurrentChart();
  if (shown == nullptr) return;
  const CFanCurveChart& chart = *shown;
  Show(kFans[g_fan_page->fan].item, true);
  for (size_t fan = 0; fan < Fans().size(); ++fan) {
    MarkChosen(*Part(Node::kFanList).children[fan], fan == g_fan_page->fan);
  }
  for (const FanProfile profile : kProfiles)
    MarkChosen(Part(profile), profile == chart.GetFan().Profile);
  SetNodeText(Part(Node::kFanName), kFans[g_fan_page->fan].name);
  ShowDriveToggle(chart.GetFan().DriveType);
  UpdateFanOffOption(chart);
  SetEditButtonsDisabled(!chart.IsChartModified());
}

void ToggleChartOverlay(bool lit) {
  Show(Node::kGrid, lit);
  Show(Node::kDimGrid, !lit);
}

void SetDimmed(PageNode& node, bool dimmed) {
  if (node.widget) node.widget->SetDimmed(dimmed);
}

// While the focus is among the fans. The controls go grey, but it can still move on to them; the
// points of a curve cannot be dragged. The focus may come before every widget of the page is made.
void SetFanControlsDisabled(bool disabled) {
  ToggleChartOverlay(!disabled);
  for (const FanRow& row : Fans()) {
    if (CFanCurveChart* chart = FindChart(row.item)) {
      chart->SetPointsEnabled(!disabled);
    }
  }
  for (const FanProfile profile : kProfiles) SetDimmed(Part(profile), disabled);
  for (const Node id : {Node::kDrive, Node::kFanOff, Node::kUndo, Node::kApply}) {
    SetDimmed(Part(id), disabled);
  }
}

// What they do.

void StoreFanCurve(CFanCurveChart& chart) {
  chart.SavePoints();
  const FanConfigRecord& fan = chart.GetFan();
  SetFanProfile(fan.FanItem, fan.Profile, fan.CurveOf(FanProfile::kManual), fan.DriveType,
                fan.Option);
  RefreshMiniFanChart();
}

// With a manual curve that the fan can follow.
FanConfigRecord WithinLimits(FanConfigRecord fan) {
  FanCurve& curve = fan.CurveOf(FanProfile::kManual);
  for (uint32_t& degrees : curve.temperatures) degrees = std::max(degrees, fan.StartTemperature);
  for (uint32_t& duty : curve.duties) duty = std::max(duty, fan.MinimumDuty);
  curve.duties.back() = kFullDuty;
  return fan;
}

void SelectFan(PageNode& button) {
  g_fan_page->fan = button.item.argument;
  HideFanCharts();
  ShowCurrentFan();
  FocusProfileButton();
}

// Edits that were not applied are dropped.
template <FanProfile kProfile>
void OnProfileChosen() {
  CFanCurveChart& chart = CurrentChart();
  if (kProfile == FanProfile::kManual)
    ApplyFanControlMode(chart.GetFan().FanItem, chart.GetFan().DriveType);
  chart.RestorePoints();
  chart.SetMode(kProfile);
  StoreFanCurve(chart);
  ShowCurrentFan();
}

void CommitFanEdit() {
  StoreFanCurve(CurrentChart());
  ShowCurrentFan();
  FocusProfileButton();
}

void CancelFanEdit() {
  CurrentChart().RestorePoints();
  ShowCurrentFan();
  FocusProfileButton();
}

void OnFanDriveToggled(PageNode& /*toggle*/, const DisplayValue& pwm) {
  CFanCurveChart& chart = CurrentChart();
  const FanConfigRecord before = chart.GetFan();
  ApplyFanControlMode(before.FanItem, pwm.number() != 0 ? FanDrive::kPwm : FanDrive::kDc);
  FanConfigRecord fan = WithinLimits(LiveFanConfig(before.FanItem));
  fan.Profile = before.Profile;
  fan.Option = before.Option && fan.OptionSupported;
  chart.SetFan(fan);
  CommitFanEdit();
}

void ToggleFanOption() {
  CurrentChart().SetOption(!CurrentChart().GetOption());
  ShowCurrentFan();
}

void OnChartEdited() {
  ShowCurrentFan();
  FocusProfileButton();
}

void ReloadZFanPage() {
  RequestFanOptimization();
  LoadFanConfig();
  for (const FanRow& row : Fans()) {
    const FanConfigRecord& stored = LiveFanConfig(row.item);
    CFanCurveChart& chart = ChartOf(row.item);
    chart.SetFan(WithinLimits(stored));
    // A curve that had to be raised must not only be shown so.
    if (stored.Profile == FanProfile::kManual && chart.GetFan().Curves != stored.Curves)
      StoreFanCurve(chart);
  }
  RefreshMiniFanChart();
  ShowCurrentFan();
  FocusProfileButton();
}

void LeaveZFanPage() {
  RefreshTopPages();
  ShowCurrentPage();
}

// The page.

constexpr Box kPlot{335, 254, 495, 246};
constexpr int kPlotMargin = 10;
constexpr Box kChartArea{kPlot.x - kPlotMargin, kPlot.y - kPlotMargin,
                         kPlot.width + 2 * kPlotMargin, kPlot.height + 2 * kPlotMargin};

constexpr Properties kSmallButton{look::kPushButton, property::kTextSize(theme::kSmallSize),
                                  property::kTextInset(theme::kTightGap),
                                  property::kWrapTitle(true)};
constexpr PropertyRecord kRowOfButtons = property::kNavigationMode(NavigationMode::kPassUpAndDown);

template <FanProfile kProfile>
constexpr PageDescriptor ProfileButton(int x, Text name) {
  return {kProfile,
          Node::kProfiles,
          kButton,
          {kSmallButton, Box{x, 11, 80, 47}},
          {.text = name, .on_activate = OnProfileChosen<kProfile>}};
}

// clang-format off
constexpr PageDescriptor kZFanPage[] = {
    {Node::kRoot, {}, kPage, {look::kWholeScreen, property::kKeepTab(true)},
     {.on_escape = LeaveZFanPage}},
    {{}, Node::kRoot, kImagePanel, {look::kGround}},
    {{}, Node::kRoot, kStaticText, {Box{121, 100, 786, 28}, look::kTitle},
     {.text = Text::kFanPageTitle}},
    {{}, Node::kRoot, kStaticText, {Box{121, 131, 786, 54}, look::kLabel, look::kParagraph},
     {.text = Text::kFanPageText}},
    {{}, Node::kRoot, kPage, {Box{121, 192, 152, 450}, look::kCard}},
    {{}, Node::kRoot, kPage, {Box{279, 192, 628, 450}, look::kCard}},

    {{}, Node::kRoot, kStaticText, {Box{133, 205, 128, 25}, look::kHeading},
     {.text = Text::kFanListTitle}},
    {Node::kFanColumn, Node::kRoot, kPage, {Box{133, 239, 128, 332}}},
    {{}, Node::kFanColumn, kButton, {kSmallButton, Box{0, 0, 128, 30}},
     {.text = Text::kFanOptimizeAll, .on_activate = ReloadZFanPage}},
    {{}, Node::kFanColumn, kImagePanel, {look::Filled{{0, 37, 128, 1}, theme::kHairline}}},
    {Node::kFanList, Node::kFanColumn, kPage, {Box{0, 45, 128, 287}}},

    {Node::kFanName, Node::kRoot, kStaticText, {Box{kPlot.x, 205, 280, 25}, look::kHeading}},
    {Node::kDrive, Node::kRoot, kToggleSwitch,
     {Box{734, 204, 96, 28}, property::kToggleStyle(ToggleStyle::kPwmDc)},
     {.on_activate = OnFanDriveToggled}},
    {Node::kGrid, Node::kRoot, kImagePanel, {kChartArea, property::kImage.normal(Image::kFanGrid)}},
    {Node::kDimGrid, Node::kRoot, kImagePanel,
     {kChartArea, property::kImage.normal(Image::kDimFanGrid)}},
    {Node::kCharts, Node::kRoot, kPage, {kChartArea}},

    {{}, Node::kRoot, kImagePanel, {look::Filled{{291, 545, 604, 1}, theme::kHairline}}},
    {Node::kProfiles, Node::kRoot, kPage, {Box{291, 559, 604, 70}, kRowOfButtons}},
    ProfileButton<FanProfile::kStandard>(0, Text::kFanStandard),
    ProfileButton<FanProfile::kSilent>(85, Text::kFanSilent),
    ProfileButton<FanProfile::kTurbo>(170, Text::kFanTurbo),
    ProfileButton<FanProfile::kFullSpeed>(255, Text::kFanFullSpeed),
    ProfileButton<FanProfile::kManual>(340, Text::kFanManual),
    {Node::kFanOff, Node::kProfiles, kImageButton,
     {Box{474, 25, 18, 18}, property::kKeepProportions(true),
      Looks(property::kImage, {.normal = Image::kCheckBox, .focused = Image::kCheckBoxLit, .hover = Image::kTickedBox, .hover_focused = Image::kTickedBoxLit})},
     {.on_activate = ToggleFanOption}},
    {Node::kFanOffText, Node::kProfiles, kStaticText,
     {Box{500, 11, 110, 47}, look::TextStyle{theme::kSmallSize, theme::kText}},
     {.text = Text::kFanOff, .on_activate = ToggleFanOption}},

    {Node::kButtons, Node::kRoot, kPage, {Box{279, 654, 628, 35}, kRowOfButtons}},
    {Node::kUndo, Node::kButtons, kButton, {Box{12, 0, 130, 35}},
     {.text = Text::kFanUndo, .on_activate = CancelFanEdit}},
    {Node::kApply, Node::kButtons, kButton, {Box{348, 0, 130, 35}},
     {.text = Text::kFanApply, .on_activate = CommitFanEdit}},
    {{}, Node::kButtons, kButton, {Box{486, 0, 130, 35}},
     {.text = Text::kExitWithEsc, .on_activate = LeaveZFanPage}},
};
// clang-format on

constexpr Size kFanButtonSize{128, 29};

constexpr PageDescriptor kFanButton{
    {},
    Node::kFanList,
    kButton,
    {kSmallButton, Sized{kFanButtonSize.width, kFanButtonSize.height}},
    {.on_activate = SelectFan,
     .on_focus = [](PageNode& /*button*/, bool gained) { SetFanControlsDisabled(gained); }}};

constexpr PageDescriptor kChart{{},
                                Node::kCharts,
                                kFanCurveChart,
                                {Sized{kChartArea.width, kChartArea.height},
                                 property::kChartX(kPlotMargin), property::kChartY(kPlotMargin)},
                                {.on_activate = OnChartEdited}};

Ref<PageNode> BuildZFanPanel() {
  Ref<PageNode> page = BuildPage(kZFanPage);
  AppendAxisLabels(*page, kPlot, /*step=*/20);
  AppendPlainFrame(*page);
  return page;
}

Ref<PageNode> BuildZFanPage() {
  Ref<PageNode> page = BuildZFanPanel();
  for (size_t fan = 0; fan < Fans().size(); ++fan) {
    PageNode& button = AppendNodes(*page, kFanButton);
    button.item.text = kFans[fan].name;
    button.item.argument = fan;
    const int y = static_cast<int>(fan) * (kFanButtonSize.height + theme::kGap);
    ApplyPropertyTable(button, Properties{At{0, y}});
    AppendNodes(*page, kChart).id = kFans[fan].item;
  }
  return page;
}

}  // namespace

void OpenZFanPage() {
  if (IsAtUserLevel()) return;
  LoadFanConfig();
  *g_fan_page = {BuildZFanPage()};
  ShowPageNode(*g_fan_page->page);
  for (const FanRow& row : Fans()) ChartOf(row.item).SetFan(LiveFanConfig(row.item));
  HideFanCharts();
  ShowCurrentFan();
  // Through the first fan, so that the arrows come back to that.
  FocusNode(Part(Node::kFanList));
  FocusProfileButton();
}

}  // namespace orvo
