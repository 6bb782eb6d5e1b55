#include "setup_app/session/launch.h"

#include "core/engine/engine_state.h"
#include "core/logo/graphics_screen.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen_buffer.h"

namespace orvo {

EFI_STATUS RunOutsideSetup(const std::function<EFI_STATUS()>& launch) {
  if (Engine().SetupForced) return EFI_ACCESS_DENIED;
  CScreenBuffer& screen = CScreenBuffer::Instance();
  PointerAdapter* pointer = CGuiApplication::Instance().GetPointerSource();
  const PixelSize resolution = GetScreenResolution();
  screen.Capture();
  if (pointer != nullptr) pointer->Stop();

  const EFI_STATUS status = launch();

  if (pointer != nullptr) pointer->Start();
  SetClosestGraphicsMode(resolution);
  screen.Present();
  ShowCurrentPage();
  return status;
}

}  // namespace orvo
