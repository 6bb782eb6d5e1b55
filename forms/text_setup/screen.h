// The screen that all pages share: its mode, and the paper and lines around the frames.
#pragma once

#include "core/text_ui/frame_layout.h"

namespace orvo {

// Puts the console into its largest text mode and selects the layout for that. Whatever else has
// had the screen, the next flush paints all of it.
void TakeTextScreen();

const FrameLayoutEntry& LayoutOf(FrameType type);

void DrawBackdrop();

// After the main frame, whose last row the lower border crosses on the small screen.
void DrawBorders();

}  // namespace orvo
