#include "refboard/console/monitor.h"

#include <numeric>
#include <optional>

#include "platform/runtime/module_state.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

using Screen = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using ModeInformation = EFI_GRAPHICS_OUTPUT_MODE_INFORMATION;

constexpr uint32_t kSetupWidth = 1024;
constexpr uint32_t kSetupHeight = 768;

struct ModeOrder {
  uint32_t first_wide_mode = 0;
  uint32_t setup_mode = 0;
  Replacement<decltype(Screen::QueryMode)> query_mode;
  Replacement<decltype(Screen::SetMode)> set_mode;

  // From our number to the adapter's, and back.
  uint32_t Swapped(uint32_t mode) const {
    if (mode == first_wide_mode) return setup_mode;
    return mode == setup_mode ? first_wide_mode : mode;
  }
};

struct Monitor {
  EdidBlock edid = {};
  EFI_EDID_ACTIVE_PROTOCOL protocol = {};
  PublishedProtocol published;
};

ModuleState<ModeOrder> g_order;
ModuleState<Monitor> g_monitor;

EFI_HANDLE PhysicalScreen() {
  for (const EFI_HANDLE handle : HandlesWith<Screen>()) {
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) return handle;
  }
  return nullptr;
}

std::optional<uint32_t> FirstWideMode(Screen& screen, std::optional<uint32_t> height) {
  for (uint32_t mode = 0; mode < screen.Mode->MaxMode; ++mode) {
    size_t size = 0;
    ModeInformation* found = nullptr;
    if (Failed(screen.QueryMode(&screen, mode, &size, &found))) continue;
    const PoolPtr<ModeInformation> info(found);
    if (info->HorizontalResolution != kSetupWidth) continue;
    if (!height || info->VerticalResolution == height) return mode;
  }
  return std::nullopt;
}

EFI_STATUS EFIAPI QueryMode(Screen* screen, uint32_t mode, size_t* size, ModeInformation** info) {
  return g_order->query_mode.original()(screen, g_order->Swapped(mode), size, info);
}

EFI_STATUS EFIAPI SetMode(Screen* screen, uint32_t mode) {
  const EFI_STATUS status = g_order->set_mode.original()(screen, g_order->Swapped(mode));
  if (!Failed(status)) screen->Mode->Mode = mode;
  return status;
}

EdidSpan SpanOf(uint64_t pixels) {
  return {.active_low = static_cast<uint8_t>(pixels),
          .active_high = static_cast<uint8_t>(pixels >> 8 & 0xF)};
}

EdidBlock DescribeMonitor(uint64_t width, uint64_t height) {
  constexpr uint64_t kFramesPerSecond = 60;
  constexpr uint64_t kClockUnit = 10'000;
  EdidBlock edid = {
      .identity = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
      .features = EdidBlock::kFirstTimingIsPreferred,
      .pixel_clock = static_cast<uint16_t>(width * height * kFramesPerSecond / kClockUnit),
      .horizontal = SpanOf(width),
      .vertical = SpanOf(height),
  };
  const ByteView bytes = BytesOf(edid);
  edid.other.back() = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
  return edid;
}

}  // namespace

EFI_STATUS StartModeOrder() {
  const EFI_HANDLE handle = PhysicalScreen();
  if (handle == nullptr) return EFI_SUCCESS;
  Screen& screen = *HandleProtocol<Screen>(handle);
  const std::optional<uint32_t> first = FirstWideMode(screen, std::nullopt);
  const std::optional<uint32_t> wanted = FirstWideMode(screen, kSetupHeight);
  if (!first || !wanted || first == wanted) return EFI_SUCCESS;

  ModeOrder& order = *g_order;
  order.first_wide_mode = *first;
  order.setup_mode = *wanted;
  screen.Mode->Mode = order.Swapped(screen.Mode->Mode);
  const EFI_STATUS status = order.query_mode.Replace(screen.QueryMode, QueryMode);
  return Failed(status) ? status : order.set_mode.Replace(screen.SetMode, SetMode);
}

EFI_STATUS StartEdid() {
  const EFI_HANDLE screen = PhysicalScreen();
  if (screen == nullptr) return EFI_SUCCESS;
  Monitor& monitor = *g_monitor;
  monitor.edid = DescribeMonitor(SwitchNumber("monitor-width").value_or(kSetupWidth),
                                 SwitchNumber("monitor-height").value_or(kSetupHeight));
  monitor.protocol = {sizeof(monitor.edid), BytesOf(monitor.edid).data()};
  return monitor.published.Install(&monitor.protocol, screen);
}

}  // namespace orvo::refboard
