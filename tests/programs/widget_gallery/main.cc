// Shows the gallery until Esc is pressed.
#include "platform/runtime/image.h"
#include "platform/uefi/protocol.h"
#include "tests/gallery/gallery.h"
#include "tests/programs/common/gui_session.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"

namespace orvo {

EFI_STATUS ImageMain() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (graphics == nullptr) return EFI_UNSUPPORTED;
  test::SetDesignMode(*graphics);
  test::OpenToolkit(*graphics);
  MakeViewObject<test::Gallery>(CScreen::Instance().GetView()).ShowPage(0);
  CGuiApplication::Instance().Run();
  ReleaseToolkit();
  return EFI_SUCCESS;
}

}  // namespace orvo
