#include "core/text_ui/frame_layout.h"

#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr uint8_t kBar = Background(EFI_BLUE);
constexpr uint8_t kPaper = Background(EFI_LIGHTGRAY);

constexpr FrameLayout kSmallLayout = {
    .frames = {{
        {FrameType::kTitle, {0, 0, 80, 1}, EFI_WHITE, kBar},
        {FrameType::kMenuBar, {0, 1, 80, 1}, EFI_LIGHTGRAY, kBar},
        {FrameType::kMain, {1, 3, 51, 20}, EFI_BLUE, kPaper},
        {FrameType::kHelp, {54, 3, 25, 9}, EFI_BLUE, kPaper},
        {FrameType::kKeyHelp, {54, 13, 25, 9}, EFI_BLUE, kPaper},
        {FrameType::kBottomLine, {0, 23, 80, 1}, EFI_LIGHTGRAY, kBar},
    }},
    .value_column = 24,
};

constexpr FrameLayout kLargeLayout = {
    .frames = {{
        {FrameType::kTitle, {0, 0, 100, 1}, EFI_WHITE, kBar},
        {FrameType::kMenuBar, {0, 1, 100, 1}, EFI_LIGHTGRAY, kBar},
        {FrameType::kMain, {1, 3, 64, 26}, EFI_BLUE, kPaper},
        {FrameType::kHelp, {67, 3, 32, 11}, EFI_BLUE, kPaper},
        {FrameType::kKeyHelp, {67, 16, 32, 13}, EFI_BLUE, kPaper},
        {FrameType::kBottomLine, {0, 30, 100, 1}, EFI_LIGHTGRAY, kBar},
    }},
    .value_column = 37,
};

ModuleState<bool> g_large;

}  // namespace

void SelectFrameLayout() {
  ResetTextConsole();
  *g_large = ScreenGeometry().columns == kLargestTextGeometry.columns;
}

const FrameLayout& CurrentFrameLayout() { return *g_large ? kLargeLayout : kSmallLayout; }

}  // namespace orvo
