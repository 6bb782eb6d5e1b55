/*
 * Keeps the handle database as a flat list, `entries_`, with one entry for each protocol on a
 * handle. A handle is just a number, and it exists as long as an entry names it. What tests
 * provide and what the code under test installs both pass through Add, which numbers the entry,
 * raises the events of matching watchers and dispatches them; the `provided` flag keeps the two
 * apart for the leak report. The Locate services share Search, which either lists handles or gives
 * a watcher the next entry that it has not seen.
 */
#include "tests/support/fake_protocols.h"

#include <algorithm>
#include <cstdio>

#include "tests/support/fake_firmware.h"

namespace orvo::test {

FakeProtocols::FakeProtocols() {
  using Self = FakeProtocols;
  EFI_BOOT_SERVICES& boot = Firmware().boot;
  boot.InstallProtocolInterface = Serve<&Self::Install, Service::kInstallProtocol>::Call;
  boot.ReinstallProtocolInterface = Serve<&Self::Reinstall, Service::kInstallProtocol>::Call;
  boot.UninstallProtocolInterface = Serve<&Self::Uninstall, Service::kUninstallProtocol>::Call;
  boot.HandleProtocol = Serve<&Self::HandleProtocol, Service::kHandleProtocol>::Call;
  boot.OpenProtocol = Serve<&Self::OpenProtocol, Service::kHandleProtocol>::Call;
  boot.CloseProtocol = Serve<&Self::CloseProtocol>::Call;
  boot.OpenProtocolInformation = Serve<&Self::OpenProtocolInformation>::Call;
  boot.ProtocolsPerHandle = Serve<&Self::ProtocolsPerHandle>::Call;
  boot.RegisterProtocolNotify =
      Serve<&Self::RegisterProtocolNotify, Service::kRegisterProtocolNotify>::Call;
  boot.LocateProtocol = Serve<&Self::LocateProtocol, Service::kLocateProtocol>::Call;
  boot.LocateHandle = Serve<&Self::LocateHandle, Service::kLocateHandle>::Call;
  boot.LocateHandleBuffer = Serve<&Self::LocateHandleBuffer, Service::kLocateHandle>::Call;
  boot.LocateDevicePath = Serve<&Self::LocateDevicePath, Service::kLocateDevicePath>::Call;
  boot.ConnectController = Serve<&Self::ConnectController, Service::kConnectController>::Call;
  boot.DisconnectController = Serve<&Self::DisconnectController>::Call;
  boot.InstallConfigurationTable = Serve<&Self::InstallConfigurationTable>::Call;
}

EFI_HANDLE FakeProtocols::Provide(const EFI_GUID& guid, const void* interface, EFI_HANDLE handle) {
  return Add({handle, guid, const_cast<void*>(interface), true});
}

EFI_HANDLE FakeProtocols::ProvidePath(DevicePathView path, EFI_HANDLE handle) {
  // `paths_` keeps the path alive, as the entry holds no more than a pointer to it.
  return Provide(paths_.emplace_back(path).get(), handle);
}

// Takes the protocol away from each handle that has it and sets the entries aside for Deliver. A
// handle with no other protocol stops existing meanwhile.
void FakeProtocols::Withhold(const EFI_GUID& guid) {
  const auto matches = [&guid](const Entry& entry) { return entry.guid == guid; };
  std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(withheld_), matches);
  std::erase_if(entries_, matches);
}

void FakeProtocols::Deliver(const EFI_GUID& guid) {
  // The list is emptied before the loop because Add runs callbacks, which could change `withheld_`
  // while it is walked. A delivered entry gets a new serial, so watchers take it for a new
  // install.
  for (const Entry& entry : std::exchange(withheld_, {})) {
    if (entry.guid == guid) {
      Add(entry);
    } else {
      withheld_.push_back(entry);
    }
  }
}

void* FakeProtocols::Find(EFI_HANDLE handle, const EFI_GUID& guid) const {
  const auto entry = Position(handle, guid);
  // Null can also mean a protocol that was installed with a null interface. Callers that must tell
  // the difference ask Position.
  return entry != entries_.end() ? entry->interface : nullptr;
}

std::vector<EFI_HANDLE> FakeProtocols::Handles(const EFI_GUID* guid) const {
  std::vector<EFI_HANDLE> handles;
  for (const Entry& entry : entries_) {
    if (guid != nullptr && entry.guid != *guid) continue;
    // A handle has an entry for each of its protocols, so with a null `guid` it would otherwise be
    // listed several times.
    if (std::count(handles.begin(), handles.end(), entry.handle) == 0) {
      handles.push_back(entry.handle);
    }
  }
  return handles;
}

size_t FakeProtocols::installs(const EFI_GUID& guid) const {
  // Counts installs over time, those by tests included. An uninstall does not lower the number.
  return std::count(installed_.begin(), installed_.end(), guid);
}

size_t FakeProtocols::live_protocols() const {
  return std::count_if(entries_.begin(), entries_.end(),
                       [](const Entry& entry) { return !entry.provided; });
}

void FakeProtocols::ReportLeaks() const {
  for (const Entry& entry : entries_) {
    if (entry.provided) continue;
    char line[64];
    std::snprintf(line, sizeof line, "The protocol %08X-... was left installed", entry.guid.Data1);
    Firmware().Complain(line);
  }
}

void FakeProtocols::ForgetWatcher(EFI_EVENT event) {
  std::erase_if(watchers_, [event](const Watcher& watcher) { return watcher.event == event; });
}

EFI_HANDLE FakeProtocols::Add(Entry entry) {
  // The counter only goes up, so the number of a handle that is gone does not come back for
  // another.
  if (entry.handle == nullptr) entry.handle = reinterpret_cast<EFI_HANDLE>(++last_handle_);
  installed_.push_back(entry.guid);
  // Taken after the push, so serials start at 1 and entry n has its GUID at `installed_[n - 1]`.
  // ProtocolsPerHandle relies on this.
  entry.serial = installed_.size();
  // The entry must be in place before Dispatch, since a callback usually looks up the protocol it
  // was told of.
  entries_.push_back(entry);
  FakeEvents& events = Firmware().events;
  for (const Watcher& watcher : watchers_) {
    if (watcher.guid == entry.guid) events.Raise(watcher.event);
  }
  events.Dispatch();
  return entry.handle;
}

std::vector<FakeProtocols::Entry>::const_iterator FakeProtocols::Position(
    EFI_HANDLE handle, const EFI_GUID& guid) const {
  return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return entry.handle == handle && entry.guid == guid;
  });
}

bool FakeProtocols::Exists(EFI_HANDLE handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [handle](const Entry& entry) { return entry.handle == handle; });
}

const FakeProtocols::Entry* FakeProtocols::NextFor(void* registration, bool consume) {
  for (Watcher& watcher : watchers_) {
    // A registration is the address of its watcher, so a watcher must not move in memory while it
    // is registered.
    if (&watcher != registration) continue;
    for (const Entry& entry : entries_) {
      // Entries are appended with rising serials, so the first match is the oldest one unseen.
      // With `seen` at 4 and matches 3, 5 and 7, consuming calls give 5, then 7, then null.
      if (entry.guid != watcher.guid || entry.serial <= watcher.seen) continue;
      if (consume) watcher.seen = entry.serial;
      return &entry;
    }
  }
  return nullptr;
}

std::vector<EFI_HANDLE> FakeProtocols::Search(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid,
                                              void* key, bool consume) {
  // The GUID counts in a search by protocol alone. A search by registration uses the watcher's own
  // GUID and finds one handle at most.
  if (how != ByRegisterNotify) return Handles(how == ByProtocol ? guid : nullptr);
  const Entry* entry = NextFor(key, consume);
  return entry != nullptr ? std::vector{entry->handle} : std::vector<EFI_HANDLE>();
}

EFI_STATUS FakeProtocols::Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE,
                                  void* interface) {
  if (handle == nullptr || guid == nullptr) return EFI_INVALID_PARAMETER;
  if (*handle == nullptr) {
    *handle = reinterpret_cast<EFI_HANDLE>(++last_handle_);
  } else if (!Exists(*handle) || Position(*handle, *guid) != entries_.end()) {
    return EFI_INVALID_PARAMETER;
  }
  Add({*handle, *guid, interface, false});
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old,
                                    void* interface) {
  const auto entry = Position(handle, *guid);
  // Read before Uninstall, which erases the entry and leaves the iterator invalid. Carrying the
  // flag over keeps a test's own protocol out of the leak report.
  const bool provided = entry != entries_.end() && entry->provided;
  const EFI_STATUS status = Uninstall(handle, guid, old);
  // Add and not Install, which would refuse the handle if Uninstall has just removed its last
  // protocol. Watchers are told again.
  if (!Failed(status)) Add({handle, *guid, interface, provided});
  return status;
}

EFI_STATUS FakeProtocols::Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
  if (guid == nullptr || !Exists(handle)) return EFI_INVALID_PARAMETER;
  const auto entry = Position(handle, *guid);
  // The interface has to match too, so that nobody removes a protocol that was replaced in the
  // meantime.
  if (entry == entries_.end() || entry->interface != interface) return EFI_NOT_FOUND;
  entries_.erase(entry);
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid,
                                         void** interface) {
  if (guid == nullptr || interface == nullptr || !Exists(handle)) return EFI_INVALID_PARAMETER;
  *interface = Find(handle, *guid);
  // Success rests on the entry and not on the pointer, which may be null for an installed
  // protocol.
  return Position(handle, *guid) != entries_.end() ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS FakeProtocols::OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface,
                                       EFI_HANDLE, EFI_HANDLE, uint32_t attributes) {
  // A test for presence must not write to the caller's `interface`, which may be null then, so the
  // result goes to a local.
  void* unwanted = nullptr;
  return HandleProtocol(handle, guid,
                        attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL ? &unwanted : interface);
}

EFI_STATUS FakeProtocols::CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE,
                                        EFI_HANDLE) {
  return Position(handle, *guid) != entries_.end() ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// No driver manages a device here, so nobody holds a protocol open.
EFI_STATUS FakeProtocols::OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                                  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries,
                                                  size_t* count) {
  if (Position(handle, *guid) == entries_.end()) return EFI_NOT_FOUND;
  *entries = static_cast<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY*>(Firmware().pool.Give(ByteView()));
  *count = 0;
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count) {
  std::vector<EFI_GUID*> found;
  for (const Entry& entry : entries_) {
    // The array comes from the pool and is the caller's to free, but the GUIDs it points to stay
    // in `installed_` and must not be freed.
    if (entry.handle == handle) found.push_back(&installed_[entry.serial - 1]);
  }
  if (found.empty()) return EFI_INVALID_PARAMETER;
  *guids = static_cast<EFI_GUID**>(Firmware().pool.Give(ElementBytes(found)));
  *count = found.size();
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event,
                                                 void** registration) {
  if (guid == nullptr || registration == nullptr || !Firmware().events.Find(event)) {
    return EFI_INVALID_PARAMETER;
  }
  *registration = &watchers_.emplace_back(Watcher{*guid, event});
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::LocateProtocol(const EFI_GUID* guid, void* registration,
                                         void** interface) {
  if (guid == nullptr || interface == nullptr) return EFI_INVALID_PARAMETER;
  // With a registration, each successful call uses up one entry, so a caller can loop until
  // EFI_NOT_FOUND to meet the new ones in turn.
  const auto handles =
      Search(registration ? ByRegisterNotify : ByProtocol, guid, registration, true);
  *interface = handles.empty() ? nullptr : Find(handles.front(), *guid);
  return handles.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::LocateHandle(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* key,
                                       size_t* size, EFI_HANDLE* handles) {
  // A first call with a size of 0 just asks for the room needed. If it consumed the entry, the
  // second call, with a buffer, would no longer find it. One handle's room is enough to test for,
  // as a registration gives one at a time.
  const auto found = Search(how, guid, key, size != nullptr && *size >= sizeof(EFI_HANDLE));
  return found.empty() ? EFI_NOT_FOUND : ReturnBytes(ElementBytes(found), size, handles);
}

EFI_STATUS FakeProtocols::LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid,
                                             void* key, size_t* count, EFI_HANDLE** handles) {
  // Consumes at once, since the buffer is allocated here and no sizing call comes before.
  const std::vector<EFI_HANDLE> found = Search(how, guid, key, true);
  *count = found.size();
  *handles = nullptr;
  if (found.empty()) return EFI_NOT_FOUND;
  *handles = static_cast<EFI_HANDLE*>(Firmware().pool.Give(ElementBytes(found)));
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::LocateDevicePath(const EFI_GUID* guid,
                                           const EFI_DEVICE_PATH_PROTOCOL** path,
                                           EFI_HANDLE* device) {
  const auto wanted = DevicePathView::Check(path != nullptr ? *path : nullptr);
  if (guid == nullptr || !wanted) return EFI_INVALID_PARAMETER;
  std::optional<size_t> longest;
  for (EFI_HANDLE handle : Handles(guid)) {
    const auto own = DevicePathView::Check(
        static_cast<EFI_DEVICE_PATH_PROTOCOL*>(Find(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)));
    if (!own) continue;
    // Leaves out the end node, which would keep a shorter path from matching the start of a longer
    // one.
    const size_t size = own->bytes().size() - sizeof(EFI_DEVICE_PATH_PROTOCOL);
    // An empty `longest` compares as less than any size, so even a path of nothing but an end node
    // can match. Between equal lengths, the first handle wins. If paths of 12 and 18 bytes both
    // match, the one of 18 is taken, and `*path` moves on by 18 bytes to the part that is left.
    if (longest >= size || !SameBytes(own->bytes().first(size), Clip(wanted->bytes(), 0, size))) {
      continue;
    }
    longest = size;
    *device = handle;
  }
  if (!longest) return EFI_NOT_FOUND;
  *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(&wanted->bytes()[*longest]);
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::ConnectController(EFI_HANDLE controller, EFI_HANDLE*,
                                            const EFI_DEVICE_PATH_PROTOCOL*, bool) {
  if (!Exists(controller)) return EFI_INVALID_PARAMETER;
  // Connecting starts no driver; the request is merely recorded.
  connected_.push_back(controller);
  return EFI_SUCCESS;
}

EFI_STATUS FakeProtocols::DisconnectController(EFI_HANDLE controller, EFI_HANDLE, EFI_HANDLE) {
  return Exists(controller) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

EFI_STATUS FakeProtocols::InstallConfigurationTable(const EFI_GUID* guid, void* table) {
  // The old table of this GUID goes first, so that a GUID has one table at most. A null `table`
  // only removes, and fails if there was none.
  const size_t removed = std::erase_if(
      tables_, [guid](const EFI_CONFIGURATION_TABLE& entry) { return entry.VendorGuid == *guid; });
  if (table != nullptr) tables_.push_back({*guid, table});
  // Set anew after each change, because growing `tables_` may move its storage and leave the old
  // pointer dangling.
  Firmware().system.ConfigurationTable = tables_.data();
  Firmware().system.NumberOfTableEntries = tables_.size();
  return table != nullptr || removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

}  // namespace orvo::test
