// Typed access to the protocol database. A protocol is a struct with a `kGuid`.
#pragma once

#include <vector>

#include "platform/uefi/system_table.h"

namespace orvo {

// For callers that pass the reason on. `found` is null after a failure.
template <typename Protocol>
EFI_STATUS LocateProtocol(Protocol*& found) {
  void* interface = nullptr;
  const EFI_STATUS status = Boot().LocateProtocol(&Protocol::kGuid, nullptr, &interface);
  found = Failed(status) ? nullptr : static_cast<Protocol*>(interface);
  return status;
}

template <typename Protocol>
EFI_STATUS HandleProtocol(EFI_HANDLE handle, Protocol*& found) {
  void* interface = nullptr;
  const EFI_STATUS status = Boot().HandleProtocol(handle, &Protocol::kGuid, &interface);
  found = Failed(status) ? nullptr : static_cast<Protocol*>(interface);
  return status;
}

// Null when there is none.
template <typename Protocol>
Protocol* LocateProtocol() {
  Protocol* found = nullptr;
  LocateProtocol(found);
  return found;
}

template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle) {
  Protocol* found = nullptr;
  HandleProtocol(handle, found);
  return found;
}

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& protocol);
std::vector<EFI_HANDLE> EveryHandle();

template <typename Protocol>
std::vector<EFI_HANDLE> HandlesWith() {
  return HandlesWith(Protocol::kGuid);
}

std::vector<EFI_GUID> ProtocolsOn(EFI_HANDLE handle);

// Who has the handle's protocol open, and for which controller.
std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> UsersOf(EFI_HANDLE handle,
                                                         const EFI_GUID& protocol);

// Runs everyone who watches the GUID, by installing and at once removing an empty protocol.
EFI_STATUS SignalProtocolEvent(const EFI_GUID& guid);

// A protocol that we publish, for as long as this lives.
class PublishedProtocol {
 public:
  PublishedProtocol() = default;
  PublishedProtocol(const PublishedProtocol&) = delete;
  PublishedProtocol& operator=(const PublishedProtocol&) = delete;
  ~PublishedProtocol() { Withdraw(); }

  // On a new handle unless one is given.
  EFI_STATUS Install(const EFI_GUID& guid, void* interface, EFI_HANDLE handle = nullptr);

  template <typename Protocol>
  EFI_STATUS Install(Protocol* interface, EFI_HANDLE handle = nullptr) {
    return Install(Protocol::kGuid, interface, handle);
  }

  void Withdraw();

  explicit operator bool() const { return handle_ != nullptr; }
  EFI_HANDLE handle() const { return handle_; }

 private:
  EFI_HANDLE handle_ = nullptr;
  EFI_GUID guid_;
  void* interface_ = nullptr;
};

}  // namespace orvo
