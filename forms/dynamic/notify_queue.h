// Notes which forms packages drivers add, replace and remove. They do so at any moment, even inside
// a callback, so a notification is only queued.
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/hii.h"

namespace orvo {

struct PackageNotifyNode {
  EFI_HII_HANDLE handle;
  bool new_list;  // The package list itself was registered, not only updated.
  bool removed;   // What happened last.
};

EFI_STATUS WatchFormPackages();
void StopWatchingFormPackages();

bool PackageNotificationsPending();

// Empties the queue. It holds one node for each handle, in the order of their first notifications.
std::vector<PackageNotifyNode> TakePackageNotifications();

// Drops what is queued, unapplied.
void RemoveNotifyNodes();

}  // namespace orvo
