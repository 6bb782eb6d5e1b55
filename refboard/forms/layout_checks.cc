// The forms and the driver must agree on where each shared setting lies.
#include <cstddef>

#include "platform/protocols/fan_variables.h"
#include "platform/protocols/password_record.h"
#include "platform/protocols/setup_variable.h"
#include "platform/protocols/tuning_variable.h"
#include "refboard/forms/board.forms.h"

namespace orvo::refboard {
namespace {

using namespace board_forms::offset;

// A constexpr reference into the table, so that its GUID and length can be used in the assertions
// below.
constexpr const board_forms::Variable& kSetup =
    board_forms::kVariables[board_forms::variable::kSetup];

// PublishBoardForms builds the driver's device path from the forms' GUID, so code that knows the
// formset by the other constant depends on the two being equal.
static_assert(board_forms::kFormsetGuid == MAIN_SETUP_FORMSET_GUID);
// A variable is found by its name and GUID together, so a different GUID would mean another
// variable.
static_assert(kSetup.guid == SETUP_VARIABLE_GUID);
// The offsets below would not notice a member added after the last one, but the length does. The
// length comes from size() because the table's entries share one type whatever the length of their
// varstores.
static_assert(kSetup.defaults.size() == sizeof(SetupVariable));

// Each line ties one member to the offset the forms use for it. A member inserted ahead of
// sata_mode, for example, moves it and stops the build there, unless padding absorbs the change.
// Offsets say nothing of width, so a member's type has to be matched by hand.
static_assert(offsetof(SetupVariable, num_lock) == kSetupNumLock);
static_assert(offsetof(SetupVariable, fast_boot) == kSetupFastBoot);
static_assert(offsetof(SetupVariable, fast_boot_usb) == kSetupFastBootUsb);
static_assert(offsetof(SetupVariable, tpm_hardware) == kSetupTpmHardware);
static_assert(offsetof(SetupVariable, tpm_enabled) == kSetupTpmEnabled);
static_assert(offsetof(SetupVariable, tpm_activated) == kSetupTpmActivated);
static_assert(offsetof(SetupVariable, tpm_owned) == kSetupTpmOwned);
static_assert(offsetof(SetupVariable, tpm_support) == kSetupTpmSupport);
static_assert(offsetof(SetupVariable, tpm_operation) == kSetupTpmOperation);
static_assert(offsetof(SetupVariable, tpm_error) == kSetupTpmError);
static_assert(offsetof(SetupVariable, tpm_family) == kSetupTpmFamily);
static_assert(offsetof(SetupVariable, tpm_requested) == kSetupTpmRequested);
static_assert(offsetof(SetupVariable, tpm_missing) == kSetupTpmMissing);
static_assert(offsetof(SetupVariable, tpm_legacy_support) == kSetupTpmLegacySupport);
static_assert(offsetof(SetupVariable, tpm_interface) == kSetupTpmInterface);
static_assert(offsetof(SetupVariable, tpm_presence_version) == kSetupTpmPresenceVersion);
static_assert(offsetof(SetupVariable, active_pcr_banks) == kSetupActivePcrBanks);
static_assert(offsetof(SetupVariable, supported_pcr_banks) == kSetupSupportedPcrBanks);
static_assert(offsetof(SetupVariable, tpm_discrete) == kSetupTpmDiscrete);
static_assert(offsetof(SetupVariable, sata_mode) == kSetupSataMode);
static_assert(offsetof(SetupVariable, post_report_time) == kSetupPostReportTime);
static_assert(offsetof(SetupVariable, post_report) == kSetupPostReport);
static_assert(offsetof(SetupVariable, csm_request) == kSetupCsmRequest);
static_assert(offsetof(SetupVariable, csm_state) == kSetupCsmState);
static_assert(offsetof(SetupVariable, csm_boot_devices) == kSetupCsmBootDevices);
static_assert(offsetof(SetupVariable, csm_network) == kSetupCsmNetwork);
static_assert(offsetof(SetupVariable, csm_storage) == kSetupCsmStorage);
static_assert(offsetof(SetupVariable, csm_video) == kSetupCsmVideo);
static_assert(offsetof(SetupVariable, csm_other_devices) == kSetupCsmOtherDevices);
static_assert(offsetof(SetupVariable, start_in_vy_mode) == kSetupStartInVyMode);
static_assert(offsetof(SetupVariable, performance_mode) == kSetupPerformanceMode);
static_assert(offsetof(SetupVariable, keep_tab_scroll) == kSetupKeepTabScroll);

// Here sizeof measures the array of default bytes itself.
static_assert(sizeof(board_forms::defaults::kFans) == sizeof(ZFanVariable));
// These offsets count from the start of FanSettings, not of ZFanVariable. They can equal the
// forms' offsets only while those describe a record that starts at zero.
static_assert(offsetof(FanSettings, low_limit) == kFansCpuLowLimit);
// Covers both the place of lower_duty and that of dc within it.
static_assert(offsetof(FanSettings, lower_duty.dc) == kFansCpuLowerDutyDc);
static_assert(offsetof(FanSettings, option) == kFansCpuAllowStop);
// The lengths of ZFanConfigVariable and TuningVariable are not compared, so these checks fix the
// places of four members and nothing more.
static_assert(offsetof(ZFanConfigVariable, turbo_decrements) == kFanPresetsTurboPwmDecrements);
static_assert(offsetof(ZFanConfigVariable, silent_increments) == kFanPresetsSilentPwmIncrements);

static_assert(offsetof(TuningVariable, performance_boost) == kTuningPerformanceBoost);
static_assert(offsetof(TuningVariable, power_saving) == kTuningPowerSaving);

static_assert(sizeof(board_forms::defaults::kPasswords) == sizeof(PasswordRecord));
static_assert(offsetof(PasswordRecord, administrator) == kPasswordsAdministrator);
static_assert(offsetof(PasswordRecord, logo) == kPasswordsLogoMode);

}  // namespace
}  // namespace orvo::refboard
