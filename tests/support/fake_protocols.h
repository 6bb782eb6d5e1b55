// The protocol database and the configuration tables.
#pragma once

#include <deque>
#include <list>
#include <vector>

#include "platform/uefi/device_path.h"
#include "platform/uefi/system_table.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeProtocols : public FakePart<FakeProtocols> {
 public:
  FakeProtocols();

  // Installs a protocol as the board would, on a new handle unless one is given. It may stay to
  // the end without counting as a leak.
  EFI_HANDLE Provide(const EFI_GUID& guid, const void* interface, EFI_HANDLE handle = nullptr);

  template <typename Protocol>
  EFI_HANDLE Provide(Protocol* interface, EFI_HANDLE handle = nullptr) {
    return Provide(Protocol::kGuid, interface, handle);
  }

  // Gives a handle a copy of the path.
  EFI_HANDLE ProvidePath(DevicePathView path, EFI_HANDLE handle = nullptr);

  // Takes every instance of a protocol away, and lets them arrive after all.
  void Withhold(const EFI_GUID& guid);
  void Deliver(const EFI_GUID& guid);

  // Null when the handle does not have it.
  void* Find(EFI_HANDLE handle, const EFI_GUID& guid) const;
  std::vector<EFI_HANDLE> Handles(const EFI_GUID* guid) const;

  // How often the protocol was installed, which is also how often it was signalled.
  size_t installs(const EFI_GUID& guid) const;

  // The handles given to ConnectController, in order.
  const std::vector<EFI_HANDLE>& connected() const { return connected_; }

  // Those that the code under test has installed and not removed.
  size_t live_protocols() const;
  void ReportLeaks() const;

  void ForgetWatcher(EFI_EVENT event);

 private:
  struct Entry {
    EFI_HANDLE handle;
    EFI_GUID guid;
    void* interface;
    bool provided;
    uint64_t serial = 0;
  };

  struct Watcher {
    EFI_GUID guid;
    EFI_EVENT event;
    uint64_t seen = 0;  // The serial number of the last entry that it was given.
  };

  EFI_HANDLE Add(Entry entry);
  std::vector<Entry>::const_iterator Position(EFI_HANDLE handle, const EFI_GUID& guid) const;
  bool Exists(EFI_HANDLE handle) const;
  const Entry* NextFor(void* registration, bool consume);
  std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* key,
                                 bool consume);

  EFI_STATUS Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE, void* interface);
  EFI_STATUS Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old, void* interface);
  EFI_STATUS Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface);
  EFI_STATUS HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface);
  EFI_STATUS OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE,
                          EFI_HANDLE, uint32_t attributes);
  EFI_STATUS CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE, EFI_HANDLE);
  EFI_STATUS OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                     EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);
  EFI_STATUS ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count);
  EFI_STATUS RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration);
  EFI_STATUS LocateProtocol(const EFI_GUID* guid, void* registration, void** interface);
  EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* key, size_t* size,
                          EFI_HANDLE* handles);
  EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* key,
                                size_t* count, EFI_HANDLE** handles);
  EFI_STATUS LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                              EFI_HANDLE* device);
  EFI_STATUS ConnectController(EFI_HANDLE controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*,
                               bool);
  EFI_STATUS DisconnectController(EFI_HANDLE controller, EFI_HANDLE, EFI_HANDLE);
  EFI_STATUS InstallConfigurationTable(const EFI_GUID* guid, void* table);

  std::vector<Entry> entries_;
  std::vector<Entry> withheld_;
  std::deque<EFI_GUID> installed_;  // By serial number, from 1.
  std::list<Watcher> watchers_;
  std::list<DevicePath> paths_;
  std::vector<EFI_HANDLE> connected_;
  std::vector<EFI_CONFIGURATION_TABLE> tables_;
  uintptr_t last_handle_ = 0;
};

}  // namespace orvo::test
