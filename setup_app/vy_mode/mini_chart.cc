/*
 * Keeps a copy of the processor fan's curves in screen pixels and draws it on a card, over a grid
 * and with axis labels. The chart's node is given the address of that copy, g_curves, when the
 * card is built; a refresh recomputes the copy and hands it to the widget.
 */
#include "setup_app/vy_mode/mini_chart.h"

#include "board/fans/fan_control.h"
#include "setup_app/bars/tooltips.h"
#include "setup_app/fans/axis_labels.h"
#include "setup_app/fans/chart_units.h"
#include "setup_app/fans/fan_page.h"
#include "setup_app/vy_mode/cards.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/fan_curve_preview.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kCard, kChart };

constexpr Size kPlot{236, 143};
constexpr Point kPlotInset{17, 13};
// The plot with its inset on both sides: 236 + 34 = 270 wide and 143 + 26 = 169 high. The grid
// picture and the curve share this box, so that they line up.
constexpr Box kChart{56, 27, kPlot.width + 2 * kPlotInset.x, kPlot.height + 2 * kPlotInset.y};

// clang-format off
constexpr PageDescriptor kCard[] = {
    {Node::kCard, {}, kPage, {Box{361, 437, 360, 257}, look::kCard}},
    {{}, Node::kCard, kStaticText, {look::CardTitle{336}}, {.text = Text::kVyFanChartTitle}},
    {{}, Node::kCard, kImagePanel, {kChart, property::kImage.normal(Image::kMiniChartGrid)}},
    {Node::kChart, Node::kCard, kFanCurvePreview,
     {kChart, property::kChartX(kPlotInset.x), property::kChartY(kPlotInset.y)}},
    {{}, Node::kCard, kButton,
     {Box{kChart.x + kPlotInset.x, 213, kPlot.width, 32}, property::kReportHover(true)},
     {.text = Text::kVyFanControlButton, .on_activate = OpenZFanPage,
      .on_hover = Tooltip<Text::kFanControlTooltip>}},
};
// clang-format on

constexpr GraphParameters kCurveGraph{GraphKind::kFanCurve};

// In pixels of the screen.
SessionState<FanConfigRecord> g_curves;

}  // namespace

void BuildMiniFanChart(PageNode& page) {
  CopyFanCurvesToMiniChart();
  PageNode& card = AppendNodes(page, kCard);
  // The labels go by the plot and not by the picture, so the inset is added: the plot starts at 56
  // + 17 = 73 and 27 + 13 = 40 within the card.
  AppendAxisLabels(card,
                   {kChart.x + kPlotInset.x, kChart.y + kPlotInset.y, kPlot.width, kPlot.height},
                   /*step=*/50);
  ApplyPropertyTable(
      NodeOf(card, Node::kChart),
      Properties{property::kGraphParameters(&kCurveGraph), property::kFanRecord(&*g_curves)});
}

void CopyFanCurvesToMiniChart() {
  *g_curves = ScaleFanRecordCurves(LiveFanConfig(FanItem::kCpu),
                                   {ScaleX(kPlot.width), ScaleY(kPlot.height)});
}

void RefreshMiniFanChart() {
  CopyFanCurvesToMiniChart();
  // Without a widget only the copy is renewed.
  if (auto* chart = WidgetOf<CFanCurvePreview>(NodeOfVyMode(Node::kChart))) {
    chart->SetFanRecord(*g_curves);
  }
}

}  // namespace orvo
