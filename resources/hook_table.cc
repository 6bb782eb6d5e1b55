#include "resources/hook_table.h"

#include "board/hooks/boot_handlers.h"
#include "board/hooks/legacy_region.h"
#include "board/hooks/post_handlers.h"
#include "board/hooks/setup_handlers.h"
#include "board/security/security_state.h"
#include "board/services/setup_services.h"
#include "core/boot/boot_menu.h"
#include "core/boot/device_names.h"
#include "core/drives/drive_unlock.h"
#include "core/drives/settings_preservation.h"
#include "core/engine/engine_service.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/color_scheme.h"
#include "core/input/key_actions.h"
#include "core/logo/graphics_screen.h"
#include "core/logo/post_logo.h"
#include "core/passwords/password_checks.h"
#include "core/passwords/password_encoding.h"
#include "core/post/post_keys.h"
#include "core/post/setup_pages.h"
#include "forms/text_setup/controls/graphical_variants.h"

namespace orvo {
namespace {

// By id. The handlers of a line run from left to right.
constexpr HookEntry kHooks[] = {
    kOn<HOOK_DRAW_POST_LOGO, ShowPostLogo, ClearPostMessageLine, HandlePendingResetRequest,
        DrawHighResPrompt, SignalConsoleReadyGroup, ClearPostMessageImage>,
    kOn<HOOK_CHECK_POST_PASSWORD, CheckUserPswHandler, RegisterHddSecurityNotify>,
    kOn<HOOK_BEFORE_SETUP, CheckAdminPassword, RenameBootOptions, NotifyOsBootManagerProtocol>,
    kOn<HOOK_PROCEED_TO_BOOT>,
    kOn<HOOK_ENGINE_INIT, InitEngineDefaults, InstallEngineProtocol>,
    kOn<HOOK_POST_END_BEGIN>,
    kOn<HOOK_MAP_KEY_ACTION, MapKeyToAction>,
    kOn<HOOK_CHECK_POST_KEYS, CheckPostKeys, NotifyPostKeyProtocol>,
    kOn<HOOK_BEFORE_LEGACY_BOOT, SetupGraphicsResolution, EraseLegacyRsdpCopy>,
    kOn<HOOK_AFTER_LEGACY_BOOT, RetryLegacyBoot>,
    kOn<HOOK_BEFORE_EFI_BOOT, ClosePostTimer, SetupGraphicsResolution, PublishTablesToLegacyRegion,
        CallBeforeEfiBootService, LaunchOsBootManager>,
    kOn<HOOK_AFTER_EFI_BOOT, CallAfterEfiBootService>,
    kOn<HOOK_VALUES_SAVED, IncrementSetupUpdateCount>,
    kOn<HOOK_DEFAULTS_LOADED, UpdateSecureVarPresent, CopyTpmStateToSetup>,
    kOn<HOOK_POST_WAIT_TICK>,
    kOn<HOOK_SPARE_10, ReturnSuccess>,
    kOn<HOOK_SPARE_11, ReturnSuccess>,
    kOn<HOOK_SPARE_12, ReturnSuccess>,
    kOn<HOOK_SPARE_13, ReturnSuccess>,
    kOn<HOOK_ENCODE_PASSWORD, DefaultEncodePassword>,
    kOn<HOOK_GET_COLORS, GetColorScheme>,
    kOn<HOOK_KEY_REJECTED>,
    kOn<HOOK_USER_DEFAULTS_RESTORED>,
    kOn<HOOK_DEFAULT_ORDERS_LOADED>,
    kOn<HOOK_CHANGES_DISCARDED, UpdateSecureVarPresent>,
    kOn<HOOK_VALUE_CHANGED>,
    kOn<HOOK_BOOT_MENU_POPUP, BootMenuPopupHandler>,
    kOn<HOOK_BOOT_MENU_SELECTION, MarkBbsPopupCalled>,
    kOn<HOOK_LOAD_DEFAULTS, ForwardLoadDefaults>,
    kOn<HOOK_BEFORE_RESET, ClearCmosFlagOnReset, DisableSoftwareSettingsPreservation>,
    kOn<HOOK_MAP_MOUSE_ACTION, MapMouseToAction>,
    kOn<HOOK_BOOT_OVERRIDE>,
    kOn<HOOK_POST_SCREEN_READY>,
    kOn<HOOK_SETUP_PAGES_INIT, FilterSetupPages, InstallGraphicalVariants,
        LoadCpuSetupVariableModel00h, LoadCpuSetupVariableModel10h>,
    kOn<HOOK_POST_SCREEN_REDRAWN, SignalConsoleReadyGroup>,
    kOn<HOOK_SPARE_24>,
    kOn<HOOK_HIDE_POST_LOGO>,
    kOn<HOOK_SETUP_ENTERED, RegisterCsmSetupSync, InstallSetupServicesProtocol>,
    kOn<HOOK_SPARE_27>,
};

}  // namespace

std::span<const HookEntry> HookTable() { return kHooks; }

}  // namespace orvo
