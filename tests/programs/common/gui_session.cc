/*
 * Finds a graphics mode of the design's width and starts the toolkit, attaching pictures and a
 * pointer only where the platform has them.
 */
#include "tests/programs/common/gui_session.h"

#include "platform/uefi/protocol.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/text/font_table.h"
#include "toolkit/theme.h"

namespace orvo::test {

void SetDesignMode(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  for (uint32_t mode = 0; mode < graphics.Mode->MaxMode; ++mode) {
    // Tested before each switch, so a screen that already has the width keeps its mode, and a
    // match ends the search.
    if (graphics.Mode->Info->HorizontalResolution == theme::kDesignSize.width) return;
    graphics.SetMode(&graphics, mode);
  }
}

void OpenToolkit(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  if (auto* images = LocateProtocol<ImageResourceProtocol>()) {
    images->OpenPackage(&kGuiImagePackage);
  }
  if (auto* pointer = LocateProtocol<PointerDeviceProtocol>()) {
    CGuiApplication::Instance().SetPointerSource(*pointer, theme::kDesignSize);
  }
  CScreen::Instance().Open(graphics);
  LoadGuiFonts();
}

}  // namespace orvo::test
