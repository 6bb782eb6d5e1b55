#include "core/engine/console_watch.h"

#include "core/engine/engine_state.h"
#include "core/post/sign_on.h"
#include "platform/protocols/pointer_device.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

bool HasGraphicsOutput() {
  LocateGraphicsOutput();
  return Engine().GraphicsOutput != nullptr;
}

template <typename Protocol>
bool IsInstalled() {
  return !HandlesWith<Protocol>().empty();
}

bool HasConsoleInput() {
  EFI_SYSTEM_TABLE& system = System();
  if (!IsInstalled<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>() || system.ConIn == nullptr) return false;
  // Some platforms put both consoles on one handle and name it only as the output's.
  if (system.ConsoleInHandle == nullptr) system.ConsoleInHandle = system.ConsoleOutHandle;
  return true;
}

struct ProtocolWatchEntry {
  const EFI_GUID& protocol;
  uint32_t presence_bit;
  bool (*is_usable)();
  Event arrival;
};

struct ConsoleWatch {
  std::array<ProtocolWatchEntry, 5> entries = {{
      {EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, kGraphicsOutputPresent, HasGraphicsOutput},
      {ConsoleControlProtocol::kGuid, kConsoleControlPresent, IsInstalled<ConsoleControlProtocol>},
      {EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kTextInputPresent, HasConsoleInput},
      {EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kTextOutputPresent,
       IsInstalled<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>},
      {PointerDeviceProtocol::kGuid, kPointerPresent, IsInstalled<PointerDeviceProtocol>},
  }};
  Event screen_arrival;
};

ModuleState<ConsoleWatch> g_watch;

void EFIAPI OnConsoleProtocolArrival(EFI_EVENT, void* context) {
  const auto& entry = *static_cast<const ProtocolWatchEntry*>(context);
  EngineState& engine = Engine();
  if (engine.PostState >= PostState::kEnteringSetup) return;
  if (!(engine.ConsolePresence & entry.presence_bit) && entry.is_usable()) {
    engine.ConsolePresence |= entry.presence_bit;
  }
  StartPostScreenWhenReady();
}

// Unlike the watch above, this one follows the screen through setup and boot.
void EFIAPI OnGraphicsOutputArrival(EFI_EVENT, void*) { LocateGraphicsOutput(); }

EFI_STATUS Watch(Event& event, const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify, void* context) {
  const EFI_STATUS status = event.WatchProtocol(protocol, notify, context);
  if (!Failed(status)) event.Signal();
  return status;
}

}  // namespace

EFI_STATUS WatchConsoleProtocols() {
  for (ProtocolWatchEntry& entry : g_watch->entries) {
    Watch(entry.arrival, entry.protocol, OnConsoleProtocolArrival, &entry);
  }
  return Watch(g_watch->screen_arrival, EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid,
               OnGraphicsOutputArrival, nullptr);
}

void LocateGraphicsOutput() {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* screen = nullptr;
  for (EFI_HANDLE handle : HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    // A screen without a device path is a splitter over the real ones.
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) HandleProtocol(handle, screen);
  }
  Engine().GraphicsOutput = screen;
}

}  // namespace orvo
