// What the setup services protocol needs of the graphical setup.
#pragma once

#include <span>

#include "core/seams/seam.h"
#include "platform/protocols/setup_services.h"

namespace orvo {

class ServiceDialogs {
 public:
  virtual ~ServiceDialogs() = default;

  // What the edit field last announced.
  virtual uint64_t GetEditInputFlags() { return 0; }

  // The last element of `text` is for the terminator. The package may be null.
  virtual EFI_STATUS RunEditBox(EFI_HII_HANDLE /*package*/, EFI_STRING_ID /*prompt*/,
                                EFI_STRING_ID /*help*/, std::span<char16_t> /*text*/) {
    return EFI_UNSUPPORTED;
  }

  // Returns when the user leaves the page. Without a USB drive it says so and gives EFI_LOAD_ERROR.
  virtual EFI_STATUS LaunchUserProfilePage(UserProfileCallback) { return EFI_UNSUPPORTED; }
};

}  // namespace orvo
