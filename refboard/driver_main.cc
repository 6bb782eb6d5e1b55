// The reference board's driver: all that a board's firmware supplies around the setup driver.
#include <string_view>

#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "refboard/boot/boot_options.h"
#include "refboard/boot/device_selection.h"
#include "refboard/boot/fast_path.h"
#include "refboard/boot/legacy_bios.h"
#include "refboard/console/console_control.h"
#include "refboard/console/console_font.h"
#include "refboard/console/key_code.h"
#include "refboard/console/monitor.h"
#include "refboard/flash/flash_driver.h"
#include "refboard/flash/flash_part.h"
#include "refboard/forms/live_texts.h"
#include "refboard/forms/publication.h"
#include "refboard/gui/image_resources.h"
#include "refboard/gui/screen_keyboard.h"
#include "refboard/gui/tablet.h"
#include "refboard/modules/hand_off.h"
#include "refboard/modules/hash_service.h"
#include "refboard/modules/legacy_region.h"
#include "refboard/modules/notices.h"
#include "refboard/modules/reset_request.h"
#include "refboard/modules/tpm_support.h"
#include "refboard/network/ip4_config.h"
#include "refboard/network/pppoe_shim.h"
#include "refboard/outside/commands.h"
#include "refboard/outside/log.h"
#include "refboard/outside/switches.h"
#include "refboard/post/dialog_override.h"
#include "refboard/post/firmware_information.h"
#include "refboard/post/pictures.h"
#include "refboard/post/post_end.h"
#include "refboard/profile/user_profile.h"
#include "refboard/security/boot_policy.h"
#include "refboard/security/lockable_drive.h"
#include "refboard/simulation/chipset.h"
#include "refboard/simulation/climate.h"
#include "refboard/simulation/extended_cmos.h"
#include "refboard/simulation/fan_chip.h"
#include "refboard/simulation/memory_controller.h"
#include "refboard/simulation/memory_modules.h"
#include "refboard/simulation/processor_name.h"
#include "refboard/simulation/readings.h"
#include "refboard/simulation/register_bus.h"
#include "refboard/variables/first_boot.h"
#include "refboard/variables/inspection.h"
#include "refboard/variables/overlay.h"
#include "refboard/variables/write_trace.h"

namespace orvo {
namespace refboard {
namespace {

enum Fitted : bool { kOnRequest = false, kUsually = true };

// The switch of a service's name turns it on or off.
struct Service {
  std::string_view name;
  EFI_STATUS (*start)();
  Fitted fitted = kUsually;
};

// In the order in which they start.
constexpr Service kServices[] = {
    {"command-port", StartCommandPort},

    {"remove-vm-menu", RemoveVmMenuOption},
    {"trace-writes", StartWriteTrace, kOnRequest},
    {"variable-overlay", StartVariableOverlay},
    {"first-boot-variables", CreateMissingVariables},
    {"variable-inspection", StartVariableInspection},

    {"register-bus", StartRegisterBus},
    {"chipset", StartChipset},
    {"board-registers", StartBoardRegisters},
    {"extended-cmos", StartExtendedCmos},
    {"processor-name", StartProcessorName},
    {"memory-modules", StartMemoryModules},
    {"memory-profile", StartMemoryProfile},
    {"memory-controller", StartMemoryController},
    {"fan-chip", StartFanChip},
    {"fan-tuning", StartFanTuning},
    {"readings", StartReadings},
    {"climate", StartClimate},
    {"sensors", StartSensors},
    {"voltage-sources", StartVoltageSources},
    {"board-data", StartBoardData},

    {"hand-off", StartHandOff},
    {"notices", StartNotices},
    {"os-boot-manager-policy", StartOsBootManagerPolicy},
    {"reset-request", StartResetRequest, kOnRequest},
    {"legacy-region", StartLegacyRegion},
    {"hash", StartHashService},
    {"tpm", StartTpmSupport},

    {"forms", PublishBoardForms},
    {"live-texts", StartLiveTexts},
    {"user-profile", StartUserProfile},

    {"key-code", StartKeyCode},
    {"console-control", StartConsoleControl},
    {"console-font", StartConsoleFont},
    {"tablet", StartTablet},
    {"screen-keyboard", StartScreenKeyboard},
    {"image-resources", StartImageResources},
    {"mode-order", StartModeOrder},
    {"edid", StartEdid},

    {"remove-platform-logo", RemovePlatformLogo},
    {"firmware-information", StartFirmwareInformation},
    {"badge", StartBadging, kOnRequest},
    {"boot-flow", RequestBootFlow, kOnRequest},
    {"boot-flow-image", StartBootFlowImage, kOnRequest},
    {"post-end-policy", StartPostEndPolicy, kOnRequest},
    {"dialog-override", StartDialogOverride, kOnRequest},

    {"flash-driver", StartFlashDriver},
    {"flash-fault", PlantFlashFault, kOnRequest},

    {"boot-policy", StartBootPolicy},
    {"lockable-drive", StartLockableDrive},

    {"pppoe-shim", StartPppoeShim},
    {"ip4-config", StartIp4Config},

    {"legacy-bios", StartLegacyBios, kOnRequest},
    {"fast-boot", StartFastPathBoot, kOnRequest},
    {"device-selection", StartDeviceSelection},
};

// A board that lacks one service is of more use than none, so a failure is only logged.
void StartServices() {
  for (const Service& service : kServices) {
    if (!SwitchIsOn(service.name, service.fitted)) continue;
    const EFI_STATUS status = service.start();
    if (Failed(status)) DebugPrint("board: cannot start %a: %r\n", service.name, status);
  }
}

}  // namespace
}  // namespace refboard

EFI_STATUS ImageMain() {
  if (const EFI_STATUS status = refboard::StartLogSink(); Failed(status)) return status;
  DebugPrint("board: starting\n");
  refboard::StartServices();
  return EFI_SUCCESS;
}

}  // namespace orvo
