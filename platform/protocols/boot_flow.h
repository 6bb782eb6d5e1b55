// The boot flow: what the end of POST is to do besides booting. Any driver may ask for one by
// writing the variable.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

enum BootFlow : uint32_t {
  BOOT_FLOW_NORMAL = 0,
  BOOT_FLOW_PAGE_F00C = 1,
  BOOT_FLOW_PAGE_40 = 2,
  BOOT_FLOW_ENTER_SETUP = 4,
  BOOT_FLOW_NO_SETUP = 5,
  BOOT_FLOW_BOOT_MENU = 6,
  BOOT_FLOW_FIRST_OPTION_ONLY = 7,
  BOOT_FLOW_PAGE_79 = 9,
  BOOT_FLOW_HOT_KEY = 0xA,
  BOOT_FLOW_DRAW_IMAGE = 0xB,
  BOOT_FLOW_HOT_KEY_HANDLER = 0x1005,
  BOOT_FLOW_FLASH_UPDATE = 0xA001,
  BOOT_FLOW_SETUP_REQUEST = 0xA002,
};

inline constexpr EFI_GUID BOOT_FLOW_VARIABLE_GUID = Guid("EF152FB4-7B2F-427D-BDB4-7E0A05826E64");
inline constexpr VariableName kBootFlowVariable{u"BootFlow", BOOT_FLOW_VARIABLE_GUID};

// Takes the place of BootFlow when it is not 0.
inline constexpr EFI_GUID TPM_BOOT_FLOW_GUID = Guid("B6460A49-0AC1-484F-AE58-F16EB239DB3D");
inline constexpr VariableName kTpmBootFlowVariable{u"TPMBootFlow", TPM_BOOT_FLOW_GUID};

// One byte; 1 has the next POST start the BIOS update utility.
inline constexpr EFI_GUID VY_UPDATE_VARIABLE_GUID = Guid("96569704-FCF8-4D11-9972-95C0E1FF65B7");
inline constexpr VariableName kEnterVyUpdate{u"EnterVyUpdate", VY_UPDATE_VARIABLE_GUID};

// Published by the driver that asks for BOOT_FLOW_DRAW_IMAGE.
struct BootFlowImageProtocol {
  static constexpr EFI_GUID kGuid = Guid("8FE545E5-DCA9-4D52-BFCD-8F13E717015F");

  EFI_STATUS(EFIAPI* Release)();
  // A BMP file, which is good until the release, and the place of its top left corner.
  EFI_STATUS(EFIAPI* GetImage)(size_t* x, size_t* y, const uint8_t** file, size_t* size);
};

inline BootFlow ReadBootFlow() {
  return ReadVariable<BootFlow>(kBootFlowVariable).value_or(BOOT_FLOW_NORMAL);
}

inline EFI_STATUS WriteBootFlow(BootFlow flow) {
  return WriteVariable(kBootFlowVariable, kVolatileBootOnly, BytesOf(flow));
}

}  // namespace orvo
