// The flash driver of an update image, running in the place of the platform's own.
#pragma once

#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

// When it goes, the driver is unloaded and the platform has its flash protocol back.
class CarriedDriver {
 public:
  CarriedDriver() = default;
  CarriedDriver(const CarriedDriver&) = delete;
  CarriedDriver& operator=(const CarriedDriver&) = delete;
  ~CarriedDriver() { Stop(); }

  // Loads the program, withdraws the flash protocol and starts the program, in this order. After a
  // failure all is as it was.
  EFI_STATUS Start(ByteView program);
  void Stop();

 private:
  struct Withdrawn {
    EFI_HANDLE handle;  // Null when it went with the protocol.
    void* interface;
  };

  static EFI_STATUS WithdrawFlashProtocols(std::vector<Withdrawn>& withdrawn);

  EFI_HANDLE image_ = nullptr;
  bool was_started_ = false;
  std::vector<Withdrawn> resident_;
};

}  // namespace orvo
