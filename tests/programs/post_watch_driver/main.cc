// Follows the end of POST as another driver of the board would. It logs
//   post: mode 1024 x HEIGHT             for each mode of that width, in their order
//   post: prompt, ACPI at ADDRESS        with the root pointer that an operating system would find
//   post: prompt over, setup N, flow N   with what the keys have asked for
//   post: setup left
#include "platform/protocols/engine_service.h"
#include "platform/protocols/post_end.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct AcpiRoot {
  static constexpr EFI_GUID kGuid = Guid("8868E871-E4F1-11D3-BC22-0080C73C8881");
};

struct Watches {
  Event prompt_start;
  Event prompt_end;
  Event setup_left;
};

ModuleState<Watches> g_watches;

void LogWideModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& screen) {
  for (uint32_t mode = 0; mode < screen.Mode->MaxMode; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* found = nullptr;
    if (Failed(screen.QueryMode(&screen, mode, &size, &found))) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info(found);
    if (info->HorizontalResolution == 1024) {
      DebugPrint("post: mode 1024 x %d\n", info->VerticalResolution);
    }
  }
}

void EFIAPI OnPromptStart(EFI_EVENT, void*) {
  for (const EFI_HANDLE handle : HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (!HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) continue;
    LogWideModes(*HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle));
  }
  DebugPrint("post: prompt, ACPI at %lx\n",
             reinterpret_cast<uintptr_t>(FindConfigurationTable<AcpiRoot>()));
}

void EFIAPI OnPromptEnd(EFI_EVENT, void*) {
  uint8_t setup = 0;
  BootFlow flow = BOOT_FLOW_NORMAL;
  LocateProtocol<EngineServiceProtocol>()->CheckKeys(&setup, &flow);
  DebugPrint("post: prompt over, setup %d, flow %d\n", setup, flow);
}

void EFIAPI OnSetupLeft(EFI_EVENT, void*) { DebugPrint("post: setup left\n"); }

}  // namespace

EFI_STATUS ImageMain() {
  g_watches->setup_left.WatchProtocol(SETUP_LEFT_GUID, OnSetupLeft, nullptr);
  g_watches->prompt_start.WatchProtocol(POST_WAIT_START_GUID, OnPromptStart, nullptr);
  return g_watches->prompt_end.WatchProtocol(POST_WAIT_END_GUID, OnPromptEnd, nullptr);
}

}  // namespace orvo
