#include "setup_app/update/carried_driver.h"

#include <utility>

#include "platform/protocols/flash.h"
#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS CarriedDriver::Start(ByteView program) {
  Stop();
  EFI_HANDLE image = nullptr;
  EFI_STATUS status = Boot().LoadImage(/*boot_policy=*/false, ImageHandle(), nullptr,
                                       program.data(), program.size(), &image);
  // A program that the firmware's policy objects to is loaded all the same.
  if (status != EFI_SUCCESS && !Failed(status)) status = EFI_SECURITY_VIOLATION;
  if (status == EFI_SUCCESS || status == EFI_SECURITY_VIOLATION) image_ = image;
  if (!Failed(status)) status = WithdrawFlashProtocols(resident_);
  if (!Failed(status)) {
    was_started_ = true;
    status = Boot().StartImage(image_, nullptr, nullptr);
  }
  if (Failed(status)) Stop();
  return status;
}

void CarriedDriver::Stop() {
  // The firmware refuses this for a driver that has failed, and for one that cannot be unloaded.
  if (image_ != nullptr) Boot().UnloadImage(std::exchange(image_, nullptr));
  if (std::exchange(was_started_, false)) {
    std::vector<Withdrawn> left_behind;
    WithdrawFlashProtocols(left_behind);
  }
  for (Withdrawn& protocol : std::exchange(resident_, {})) {
    Boot().InstallProtocolInterface(&protocol.handle, &FlashProtocol::kGuid, EFI_NATIVE_INTERFACE,
                                    protocol.interface);
  }
}

EFI_STATUS CarriedDriver::WithdrawFlashProtocols(std::vector<Withdrawn>& withdrawn) {
  for (EFI_HANDLE handle : HandlesWith<FlashProtocol>()) {
    auto* const interface = HandleProtocol<FlashProtocol>(handle);
    const bool handle_stays = ProtocolsOn(handle).size() > 1;
    const EFI_STATUS status =
        Boot().UninstallProtocolInterface(handle, &FlashProtocol::kGuid, interface);
    if (Failed(status)) return status;
    withdrawn.push_back({handle_stays ? handle : nullptr, interface});
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
