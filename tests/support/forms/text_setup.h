// Starts the text-mode application on the fake firmware, and gives it keys as its loop would.
#pragma once

#include "core/post/setup_pages.h"
#include "forms/text_setup/application.h"
#include "refboard/forms/board.forms.h"
#include "tests/support/fake_firmware.h"
#include "tests/support/forms/forms_user.h"
#include "tests/support/forms/text_mode.forms.h"

namespace orvo::test {

inline void PublishTextSetupForms(FakeFirmware& firmware) {
  firmware.hii.Add(refboard::board_forms::kPackageList, nullptr);
  firmware.hii.Add(text_mode_forms::kPackageList, nullptr);
}

inline EFI_STATUS StartTextSetup(std::span<const HotkeyEntry> hot_keys) {
  if (const EFI_STATUS status = OpenForms(); Failed(status)) return status;
  FilterSetupPages();
  return CreateTextApplication(hot_keys);
}

inline void Give(const ActionData& action) {
  TextApplication()->Dispatch(action);
  TextApplication()->Present();
}

}  // namespace orvo::test
