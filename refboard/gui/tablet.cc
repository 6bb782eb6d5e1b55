/*
 * Finds USB tablets, polls them and offers their reports as a pointer device. StartTablet fills in
 * the protocol, connects the tablets already present and then watches for later ones; the first
 * complete connection also starts the clock and publishes the protocol. From then on OnReport adds
 * each report to the queue in `g_state`, Update moves one state from there to `current`, and
 * GetPosition and GetButtons answer from `current`. A client therefore calls Update before it
 * looks at either.
 */
#include "refboard/gui/tablet.h"

#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/usb_io.h"
#include "refboard/gui/tablet_reports.h"

namespace orvo::refboard {
namespace {

constexpr uint16_t kVirtualMachineVendor = 0x0627;
constexpr uint8_t kHumanInterfaceClass = 3;
constexpr uint8_t kNoBootProtocol = 0;  // Which tells a tablet from a keyboard and a mouse.
constexpr size_t kPollMilliseconds = 8;
constexpr uint64_t kClockStepMilliseconds = 50;

using Device = PointerDeviceProtocol;

struct State {
  Device protocol = {};
  PublishedProtocol published;
  Event usb_arrival;
  void* usb_registration = nullptr;
  Event clock;
  // Advances in steps of 50, so the time between two clicks is known to within one step. Only
  // differences count, not the start.
  uint64_t milliseconds = 0;

  TabletReports reports;
  // While this is false OnReport drops what arrives. The transfer itself goes on, and states
  // queued earlier can still be taken.
  bool listening = true;
  TabletState current;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = TabletState::kRange;
  int32_t height = TabletState::kRange;
};

ModuleState<State> g_state;

EFI_STATUS EFIAPI OnReport(void* data, size_t size, void* /*context*/, uint32_t errors) {
  if (errors != 0 || data == nullptr || !g_state->listening) return EFI_SUCCESS;
  g_state->reports.Add({static_cast<const uint8_t*>(data), size}, g_state->milliseconds);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Update(Device*) {
  // Reports arrive in a timer event.
  const ScopedTpl no_reports(TPL_NOTIFY);
  const std::optional<TabletState> next = g_state->reports.Take();
  // With an empty queue `current` stays as it was, so the getters repeat the last state taken.
  if (!next) return EFI_NOT_READY;
  g_state->current = *next;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Release(Device*) {
  const ScopedTpl no_reports(TPL_NOTIFY);
  g_state->reports.Clear();
  // The position is kept, so the pointer does not jump.
  g_state->current.buttons = PointerButtons::kNone;
  return EFI_SUCCESS;
}

// A new client has no use for the clicks that came before it.
EFI_STATUS EFIAPI SetRange(Device* device, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) {
  // An empty or reversed range is refused before anything changes, so the old one stays in force.
  if (right <= left || bottom <= top) return EFI_INVALID_PARAMETER;
  g_state->left = left;
  g_state->top = top;
  g_state->width = right - left;
  g_state->height = bottom - top;
  return Release(device);
}

// Scales from the tablet's range to the client's, whose right and bottom edges are exclusive: with
// `left` 0 and `width` 1024, the largest x of 32767 gives 32767 * 1024 / 32768 = 1023. The product
// is taken in 64 bits because a very wide range would overflow 32.
EFI_STATUS EFIAPI GetPosition(Device*, int32_t* x, int32_t* y, int32_t* z) {
  const State& state = *g_state;
  *x = state.left +
       static_cast<int32_t>(int64_t{state.current.x} * state.width / TabletState::kRange);
  *y = state.top +
       static_cast<int32_t>(int64_t{state.current.y} * state.height / TabletState::kRange);
  *z = 0;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetButtons(Device*, PointerButtons* buttons) {
  *buttons = g_state->current.buttons;
  return EFI_SUCCESS;
}

EFI_STATUS Listen(bool on) {
  g_state->listening = on;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(Device*) { return Listen(true); }
EFI_STATUS EFIAPI Stop(Device*) { return Listen(false); }
EFI_STATUS EFIAPI Enable(Device*, uint32_t /*level*/) { return Listen(true); }

// The tablet draws no cursor in any mode, and needs no service.
EFI_STATUS EFIAPI SetMode(Device*, uint32_t /*mode*/) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI Service(void* /*client*/) { return EFI_SUCCESS; }

void EFIAPI OnClockStep(EFI_EVENT, void*) { g_state->milliseconds += kClockStepMilliseconds; }

// A device that fails to give either descriptor counts as no tablet.
bool IsTablet(EFI_USB_IO_PROTOCOL& usb) {
  EFI_USB_DEVICE_DESCRIPTOR device = {};
  EFI_USB_INTERFACE_DESCRIPTOR interface = {};
  return !Failed(usb.UsbGetDeviceDescriptor(&usb, &device)) &&
         !Failed(usb.UsbGetInterfaceDescriptor(&usb, &interface)) &&
         device.IdVendor == kVirtualMachineVendor &&
         interface.InterfaceClass == kHumanInterfaceClass &&
         interface.InterfaceProtocol == kNoBootProtocol;
}

EFI_STATUS Connect(EFI_USB_IO_PROTOCOL& usb) {
  EFI_USB_ENDPOINT_DESCRIPTOR endpoint = {};
  EFI_STATUS status = usb.UsbGetEndpointDescriptor(&usb, 0, &endpoint);
  if (Failed(status)) return status;
  status =
      usb.UsbAsyncInterruptTransfer(&usb, endpoint.EndpointAddress, /*start=*/true,
                                    kPollMilliseconds, endpoint.MaxPacketSize, OnReport, nullptr);
  State& state = *g_state;
  // A further tablet feeds the same queue, and needs neither a second clock nor a second protocol.
  if (Failed(status) || state.published) return status;
  status = CreateTimerEvent(state.clock, OnClockStep, nullptr, TimerPeriodic,
                            Milliseconds(kClockStepMilliseconds), TPL_NOTIFY);
  return Failed(status) ? status : state.published.Install(&state.protocol);
}

void ConnectIfTablet(EFI_USB_IO_PROTOCOL& usb) {
  if (IsTablet(usb)) DebugPrint("board: tablet: %r\n", Connect(usb));
}

void EFIAPI OnUsbArrival(EFI_EVENT, void*) {
  void* found = nullptr;
  // One signal can stand for several arrivals, so this goes on until no new interface is found.
  while (!Failed(
      Boot().LocateProtocol(&EFI_USB_IO_PROTOCOL::kGuid, g_state->usb_registration, &found))) {
    ConnectIfTablet(*static_cast<EFI_USB_IO_PROTOCOL*>(found));
  }
}

}  // namespace

EFI_STATUS StartTablet() {
  State& state = *g_state;
  state.protocol = {.Update = Update,
                    .SetRange = SetRange,
                    .Start = Start,
                    .Stop = Stop,
                    .GetPosition = GetPosition,
                    .SetMode = SetMode,
                    .GetButtons = GetButtons,
                    .Release = Release,
                    .Enable = Enable,
                    .Service = Service};
  for (EFI_HANDLE handle : HandlesWith<EFI_USB_IO_PROTOCOL>()) {
    ConnectIfTablet(*HandleProtocol<EFI_USB_IO_PROTOCOL>(handle));
  }
  return state.usb_arrival.WatchProtocol(EFI_USB_IO_PROTOCOL::kGuid, OnUsbArrival, nullptr,
                                         &state.usb_registration);
}

}  // namespace orvo::refboard
