#include "platform/uefi/protocol.h"

#include "platform/uefi/pool.h"

namespace orvo {
namespace {

std::vector<EFI_HANDLE> LocateHandles(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* protocol) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  if (Failed(Boot().LocateHandleBuffer(how, protocol, nullptr, &count, &handles))) return {};
  const PoolPtr<EFI_HANDLE> owner(handles);
  // Braces would make a list of these two pointers, which pass for handles.
  return std::vector<EFI_HANDLE>(handles, handles + count);
}

}  // namespace

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& protocol) {
  return LocateHandles(ByProtocol, &protocol);
}

std::vector<EFI_HANDLE> EveryHandle() { return LocateHandles(AllHandles, nullptr); }

std::vector<EFI_GUID> ProtocolsOn(EFI_HANDLE handle) {
  EFI_GUID** found = nullptr;
  size_t count = 0;
  if (Failed(Boot().ProtocolsPerHandle(handle, &found, &count))) return {};
  const PoolPtr<EFI_GUID*> owner(found);
  std::vector<EFI_GUID> protocols;
  for (const EFI_GUID* guid : std::span(found, count)) protocols.push_back(*guid);
  return protocols;
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> UsersOf(EFI_HANDLE handle,
                                                         const EFI_GUID& protocol) {
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* found = nullptr;
  size_t count = 0;
  if (Failed(Boot().OpenProtocolInformation(handle, &protocol, &found, &count))) return {};
  const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> owner(found);
  return {found, found + count};
}

EFI_STATUS SignalProtocolEvent(const EFI_GUID& guid) {
  PublishedProtocol().Install(guid, nullptr);
  return EFI_SUCCESS;
}

EFI_STATUS PublishedProtocol::Install(const EFI_GUID& guid, void* interface, EFI_HANDLE handle) {
  Withdraw();
  const EFI_STATUS status =
      Boot().InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, interface);
  if (Failed(status)) return status;
  handle_ = handle;
  guid_ = guid;
  interface_ = interface;
  return status;
}

void PublishedProtocol::Withdraw() {
  if (handle_ == nullptr) return;
  Boot().UninstallProtocolInterface(std::exchange(handle_, nullptr), &guid_, interface_);
}

}  // namespace orvo
