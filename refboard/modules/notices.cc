/*
 * Logs the moments at which the setup calls the board, and answers whether an operating system's
 * boot manager should be run. StartNotices and StartOsBootManagerPolicy publish separate protocols
 * but share `g_notices`, which holds the protocol structures for as long as they are published.
 */
#include "refboard/modules/notices.h"

#include "platform/protocols/board_notices.h"
#include "platform/protocols/setup_services.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

struct Notices {
  bool keys_were_checked = false;
  std::string os_folder = SwitchText("os-folder");

  PostKeyNotifyProtocol post_keys = {};
  EfiBootNotifyProtocol efi_boot = {};
  OsBootManagerPolicyProtocol policy = {};

  Event console_ready;
  Event services_ready;
  PublishedProtocol published_post_keys;
  PublishedProtocol published_efi_boot;
  PublishedProtocol published_policy;
};

ModuleState<Notices> g_notices;

// Returns success so that the callbacks can pass it straight on.
EFI_STATUS Note(std::string_view moment) {
  DebugPrint("notice: %a\n", moment);
  return EFI_SUCCESS;
}

void EFIAPI OnConsoleReady(EFI_EVENT, void*) { Note("console ready"); }
void EFIAPI OnServicesReady(EFI_EVENT, void*) { Note("setup services ready"); }
EFI_STATUS EFIAPI BeforeBoot() { return Note("before boot"); }
EFI_STATUS EFIAPI AfterBoot() { return Note("after boot"); }
EFI_STATUS EFIAPI SetupEntered() { return Note("entering setup"); }

EFI_STATUS EFIAPI KeysChecked(PostKeyNotifyProtocol*, uint64_t) {
  // The exchange sets the flag and yields its old value, so the first call logs and later ones
  // just succeed.
  return std::exchange(g_notices->keys_were_checked, true) ? EFI_SUCCESS : Note("keys checked");
}

bool EFIAPI IsLaunchWanted() { return !g_notices->os_folder.empty(); }

EFI_STATUS EFIAPI GetRecord(OsBootManagerPolicyProtocol::Record* record) {
  const std::string& folder = g_notices->os_folder;
  // Equal length is refused too, which leaves room for a terminator: a field of 64 characters
  // would take a folder of 63. On refusal the record is untouched.
  if (folder.size() >= record->folder.size()) return EFI_BUFFER_TOO_SMALL;
  *record = {.enabled = IsLaunchWanted()};
  // The assignment above has zeroed the rest of the record, so the copied text ends in a zero; it
  // has to come first.
  std::copy(folder.begin(), folder.end(), record->folder.begin());
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartNotices() {
  Notices& notices = *g_notices;
  notices.console_ready.CreateInGroup(CONSOLE_READY_GROUP_GUID, TPL_CALLBACK, OnConsoleReady,
                                      nullptr);
  notices.services_ready.WatchProtocol(SETUP_SERVICES_READY_GUID, OnServicesReady, nullptr);
  notices.post_keys = {.KeysChecked = KeysChecked};
  notices.efi_boot = {BeforeBoot, AfterBoot};
  const EFI_STATUS status = notices.published_post_keys.Install(&notices.post_keys);
  // If the first protocol cannot be installed, the second is not tried.
  return Failed(status) ? status : notices.published_efi_boot.Install(&notices.efi_boot);
}

EFI_STATUS StartOsBootManagerPolicy() {
  g_notices->policy = {nullptr, SetupEntered, IsLaunchWanted, GetRecord};
  return g_notices->published_policy.Install(&g_notices->policy);
}

}  // namespace orvo::refboard
