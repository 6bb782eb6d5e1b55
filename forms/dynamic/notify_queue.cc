#include "forms/dynamic/notify_queue.h"

#include <algorithm>

#include "core/strings/hii_protocols.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"

namespace orvo {
namespace {

constexpr EFI_HII_DATABASE_NOTIFY_TYPE kNotifyTypes[] = {EFI_HII_DATABASE_NOTIFY_NEW_PACK,
                                                         EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                                         EFI_HII_DATABASE_NOTIFY_ADD_PACK};

struct Watch {
  ~Watch() { Unregister(); }

  void Unregister() {
    for (const EFI_HANDLE registration : std::exchange(registrations, {})) {
      database->UnregisterPackageNotify(database, registration);
    }
  }

  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  std::vector<EFI_HANDLE> registrations;
  std::vector<PackageNotifyNode> queue;  // Touched only at TPL_NOTIFY.
};

ModuleState<Watch> g_watch;

// Only the newest state of a package matters, so each handle keeps one node.
void CoalesceNotifyQueue(std::vector<PackageNotifyNode>& queue, PackageNotifyNode newest) {
  const auto older = std::find_if(queue.begin(), queue.end(), [&](const PackageNotifyNode& node) {
    return node.handle == newest.handle;
  });
  if (older == queue.end()) return queue.push_back(newest);
  older->new_list |= newest.new_list;
  older->removed = newest.removed;
}

EFI_STATUS EFIAPI PackageNotifyCallback(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*,
                                        EFI_HII_HANDLE handle, EFI_HII_DATABASE_NOTIFY_TYPE type) {
  const ScopedTpl uninterrupted(TPL_NOTIFY);
  CoalesceNotifyQueue(g_watch->queue, {.handle = handle,
                                       .new_list = type == EFI_HII_DATABASE_NOTIFY_NEW_PACK,
                                       .removed = type == EFI_HII_DATABASE_NOTIFY_REMOVE_PACK});
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS WatchFormPackages() {
  StopWatchingFormPackages();
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  EFI_HII_DATABASE_PROTOCOL* database = g_watch->database = Hii().database;
  for (const EFI_HII_DATABASE_NOTIFY_TYPE type : kNotifyTypes) {
    EFI_HANDLE registration = nullptr;
    const EFI_STATUS status = database->RegisterPackageNotify(
        database, EFI_HII_PACKAGE_FORMS, nullptr, PackageNotifyCallback, type, &registration);
    if (Failed(status)) {
      StopWatchingFormPackages();
      return status;
    }
    g_watch->registrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void StopWatchingFormPackages() {
  g_watch->Unregister();
  RemoveNotifyNodes();
}

void RemoveNotifyNodes() {
  if (!PackageNotificationsPending()) return;
  const ScopedTpl uninterrupted(TPL_NOTIFY);
  g_watch->queue.clear();
}

bool PackageNotificationsPending() { return !g_watch->queue.empty(); }

std::vector<PackageNotifyNode> TakePackageNotifications() {
  if (!PackageNotificationsPending()) return {};
  const ScopedTpl uninterrupted(TPL_NOTIFY);
  return std::exchange(g_watch->queue, {});
}

}  // namespace orvo
