// Logs the time since power-on, in ticks of the processor's counter, at the moments between which
// the setup driver runs. It must start before that driver does.
#include "platform/protocols/post_screen.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

struct Stopwatch {
  Event load_begun;
  Event load_done;
  Event service_published;
  decltype(PostScreenProtocol::HandlePostEnd) handle_post_end = nullptr;
  decltype(EFI_BOOT_SERVICES::StartImage) start_image = nullptr;
};

ModuleState<Stopwatch> g_stopwatch;

void Note(std::string_view moment) {
  DebugPrint("stopwatch: %a %ld\n", moment, __builtin_ia32_rdtsc());
}

void EFIAPI OnLoadBegun(EFI_EVENT, void*) { Note("load"); }

// An image's strings are the last thing that the firmware publishes before it runs the image.
void EFIAPI OnLoadDone(EFI_EVENT, void*) { Note("entry"); }

EFI_STATUS EFIAPI StartImage(EFI_HANDLE image, size_t* size, char16_t** data) {
  Note("start-image");
  Boot().StartImage = g_stopwatch->start_image;
  return Boot().StartImage(image, size, data);
}

EFI_STATUS EFIAPI HandlePostEnd() {
  g_stopwatch->start_image = std::exchange(Boot().StartImage, StartImage);
  Note("post-end");
  return g_stopwatch->handle_post_end();
}

void EFIAPI OnServicePublished(EFI_EVENT, void*) {
  auto* service = LocateProtocol<PostScreenProtocol>();
  g_stopwatch->handle_post_end = std::exchange(service->HandlePostEnd, HandlePostEnd);
}

}  // namespace

EFI_STATUS ImageMain() {
  Stopwatch& watch = *g_stopwatch;
  watch.load_begun.WatchProtocol(EFI_LOADED_IMAGE_PROTOCOL::kGuid, OnLoadBegun, nullptr);
  watch.load_done.WatchProtocol(EFI_HII_PACKAGE_LIST_HEADER::kGuid, OnLoadDone, nullptr);
  return watch.service_published.WatchProtocol(PostScreenProtocol::kGuid, OnServicePublished,
                                               nullptr);
}

}  // namespace orvo
