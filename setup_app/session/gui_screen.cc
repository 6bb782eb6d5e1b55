#include "setup_app/session/gui_screen.h"

#include "platform/protocols/gui_resources.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "setup_app/session/entry_stamps.h"
#include "setup_app/tree/session_state.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/render/screen_buffer.h"
#include "toolkit/text/font_table.h"
#include "toolkit/theme.h"

namespace orvo {
namespace {

void ClearScreenToBlack() {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = CScreenBuffer::Instance().graphics();
  if (graphics == nullptr) return;
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *graphics->Mode->Info;
  Pixel black;
  graphics->Blt(graphics, &black, EfiBltVideoFill, 0, 0, 0, 0, mode.HorizontalResolution,
                mode.VerticalResolution, 0);
}

}  // namespace

void SetGopMode1024(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  for (uint32_t mode = 0; mode < graphics.Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* answer = nullptr;
    if (Failed(graphics.QueryMode(&graphics, mode, &size, &answer))) return;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information(answer);
    if (information->HorizontalResolution != theme::kDesignSize.width) continue;
    if (mode != graphics.Mode->Mode) graphics.SetMode(&graphics, mode);
    return;
  }
}

EFI_STATUS OpenGuiScreen(EFI_GRAPHICS_OUTPUT_PROTOCOL& graphics) {
  SetGopMode1024(graphics);
  PointerDeviceProtocol* pointer = nullptr;
  const EFI_STATUS located = LocateProtocol(pointer);
  if (Failed(located) && located != EFI_NOT_FOUND) return EFI_NOT_FOUND;

  if (auto* images = LocateProtocol<ImageResourceProtocol>())
    images->OpenPackage(&kGuiImagePackage);
  LoadGuiFonts();
  StampEntry(EntryStage::kFontsOpened);
  if (const EFI_STATUS status = CScreen::Instance().Open(graphics); Failed(status)) return status;
  StampEntry(EntryStage::kScreenOpened);
  if (!Failed(located)) {
    CGuiApplication::Instance().SetPointerSource(*pointer, CScreenBuffer::Instance().size());
  }
  return EFI_SUCCESS;
}

void StopGui() {
  CGuiApplication& application = CGuiApplication::Instance();
  // A field that is being typed in must not commit as it loses the focus.
  application.Quit();
  application.ClearFocusables();
  ClearScreenToBlack();
  if (PointerAdapter* pointer = application.GetPointerSource()) {
    pointer->device().Release(&pointer->device());
  }
  ReleaseSessionStates();
  ReleaseToolkit();
  if (auto* images = LocateProtocol<ImageResourceProtocol>())
    images->ClosePackage(&kGuiImagePackage);
}

}  // namespace orvo
