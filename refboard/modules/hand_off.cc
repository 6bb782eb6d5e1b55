/*
 * Builds a changed copy of the platform's hand-off list, with the chosen boot mode and perhaps a
 * capsule, and installs it as the configuration table.
 */
#include "refboard/modules/hand_off.h"

#include "platform/protocols/boot_flow.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/hob.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct HandOff {
  // The capsule's block carries just an address, so the bytes must stay here for as long as the
  // list is in use.
  Buffer capsule = SwitchBytes("capsule");
  std::vector<uint8_t> list;
};

ModuleState<HandOff> g_hand_off;

EFI_BOOT_MODE ChosenBootMode() {
  // Any text other than the two known modes means an ordinary boot.
  const std::string mode = SwitchText("boot-mode");
  if (mode == "flash-update") return BOOT_ON_FLASH_UPDATE;
  return mode == "recovery" ? BOOT_IN_RECOVERY_MODE : BOOT_WITH_FULL_CONFIGURATION;
}

}  // namespace

EFI_STATUS StartHandOff() {
  ByteReader platform(GetHobList());
  auto first = platform.Read<EFI_HOB_HANDOFF_INFO_TABLE>();
  if (!platform.ok()) return EFI_NOT_FOUND;
  first.BootMode = ChosenBootMode();
  // Nothing else has such a boot enter the setup.
  if (first.BootMode != BOOT_WITH_FULL_CONFIGURATION) WriteBootFlow(BOOT_FLOW_FLASH_UPDATE);

  ByteWriter list;
  list.Write(first).Append(platform.Rest());
  if (const Buffer& capsule = g_hand_off->capsule) {
    list.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE)},
                                    reinterpret_cast<uintptr_t>(capsule.data()),
                                    capsule.size()});
  }
  // The end block comes last, since a reader of the list stops at it.
  list.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER)});
  // The system keeps only the pointer to a table, so the list has to outlive this function.
  g_hand_off->list = list.Take();
  return Boot().InstallConfigurationTable(&EFI_HOB_GENERIC_HEADER::kGuid, g_hand_off->list.data());
}

}  // namespace orvo::refboard
