#include "refboard/boot/programs.h"

#include <string>

#include "platform/runtime/debug.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

EFI_STATUS RunProgram(const EFI_GUID& file, std::u16string options) {
  const EFI_HANDLE volume = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->DeviceHandle;
  DevicePath path(DevicePathView::OfHandle(volume).value_or(DevicePathView()));
  path.Append(kFirmwareFileNode, BytesOf(file));

  EFI_HANDLE image = nullptr;
  const EFI_STATUS status = Boot().LoadImage(false, ImageHandle(), path.get(), nullptr, 0, &image);
  if (Failed(status)) return status;

  auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  loaded->LoadOptions = options.data();
  loaded->LoadOptionsSize = (options.size() + 1) * sizeof(char16_t);
  return Boot().StartImage(image, nullptr, nullptr);
}

}  // namespace

void RunRequestedPrograms() {
  const Buffer requests = SwitchBytes("programs");
  ByteReader in(requests.view());
  while (true) {
    const auto file = in.Read<EFI_GUID>();
    const std::u16string name = in.Utf16Z();
    const std::u16string options = in.Utf16Z();
    if (!in.ok()) return;
    DebugPrint("program %s: starting\n", name);
    DebugPrint("program %s: ended with %r\n", name, RunProgram(file, options));
  }
}

}  // namespace orvo::refboard
