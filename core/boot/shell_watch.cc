#include "core/boot/shell_watch.h"

#include "core/logo/boot_graphics_table.h"
#include "core/logo/graphics_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"

namespace orvo {
namespace {

constexpr EFI_GUID kEfiShellInterface = Guid("47C7B223-C42A-11D2-8E57-00A0C969723B");
constexpr EFI_GUID kUefiShell = Guid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E");
constexpr size_t kShellTextMode = 3;

struct ShellWatch {
  Event efi_shell;
  Event uefi_shell;
};

ModuleState<ShellWatch> g_watch;

void EFIAPI OnShellStart(EFI_EVENT, void*) {
  StopShellWatch();
  UpdateBootGraphicsTable();
  BlankScreen();
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut) {
    console->ClearScreen(console);
    console->EnableCursor(console, true);
    console->SetMode(console, kShellTextMode);
  }
}

}  // namespace

void WatchShellStart() {
  g_watch->efi_shell.WatchProtocol(kEfiShellInterface, OnShellStart, nullptr);
  g_watch->uefi_shell.WatchProtocol(kUefiShell, OnShellStart, nullptr);
}

void StopShellWatch() {
  g_watch->efi_shell.Close();
  g_watch->uefi_shell.Close();
}

}  // namespace orvo
