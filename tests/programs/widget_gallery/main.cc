// Shows the gallery until Esc is pressed.
#include <utility>

#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "platform/runtime/image.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/protocol.h"
#include "tests/gallery/gallery.h"
#include "tests/programs/common/gui_session.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"

namespace orvo {
namespace {

void ForgetOwnStrings() {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE package = std::exchange(Engine().OwnHiiHandle, nullptr);
  if (database != nullptr && package != nullptr) database->RemovePackageList(database, package);
}

}  // namespace

EFI_STATUS ImageMain() {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (graphics == nullptr) return EFI_UNSUPPORTED;
  RegisterOwnStrings();
  test::SetDesignMode(*graphics);
  test::OpenToolkit(*graphics);
  MakeViewObject<test::Gallery>(CScreen::Instance().GetView()).ShowPage(0);
  CGuiApplication::Instance().Run();
  ReleaseToolkit();
  ForgetOwnStrings();
  return EFI_SUCCESS;
}

}  // namespace orvo
