// What the network protocols share: addresses, statuses, and the children of a service binding.
#pragma once

#include <array>
#include <utility>

#include "platform/uefi/protocol.h"

namespace orvo {

inline constexpr EFI_STATUS EFI_HTTP_ERROR = kErrorBit | 35;
inline constexpr EFI_STATUS EFI_CONNECTION_FIN = kErrorBit | 104;
inline constexpr EFI_STATUS EFI_CONNECTION_RESET = kErrorBit | 105;

// In the order of the wire.
using EFI_IPv4_ADDRESS = std::array<uint8_t, 4>;
using EthernetAddress = std::array<uint8_t, 6>;

inline constexpr EFI_IPv4_ADDRESS kNoIpv4Address = {};
inline constexpr EthernetAddress kEthernetBroadcast = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Of its 32 bytes, Ethernet uses the first six.
struct EFI_MAC_ADDRESS {
  EthernetAddress Ethernet;
  std::array<uint8_t, 26> Rest;
};

// A piece of a packet. The standard declares it anew for each protocol.
struct NetworkFragment {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};

// Each network protocol names the GUID of its own binding as `kServiceBinding`.
struct EFI_SERVICE_BINDING_PROTOCOL {
  EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child);
  EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child);
};

// An instance of a network protocol that is ours alone, for as long as this lives.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ServiceChild& operator=(const ServiceChild&) = delete;
  ~ServiceChild() { Destroy(); }

  // The three steps to an instance, each of which needs the one before it.
  EFI_STATUS Locate(EFI_HANDLE controller) {
    Destroy();
    return Boot().HandleProtocol(controller, &Protocol::kServiceBinding,
                                 reinterpret_cast<void**>(&binding_));
  }

  EFI_STATUS Create() {
    const EFI_STATUS status = binding_->CreateChild(binding_, &handle_);
    if (Failed(status)) handle_ = nullptr;
    return FirstError(status, handle_ != nullptr ? status : EFI_LOAD_ERROR);
  }

  EFI_STATUS Open() {
    void* opened = nullptr;
    const EFI_STATUS status = Boot().OpenProtocol(handle_, &Protocol::kGuid, &opened, ImageHandle(),
                                                  handle_, EFI_OPEN_PROTOCOL_BY_DRIVER);
    if (Failed(status)) return status;
    protocol_ = static_cast<Protocol*>(opened);
    return protocol_ != nullptr ? status : EFI_LOAD_ERROR;
  }

  EFI_STATUS Destroy() {
    EFI_STATUS status = EFI_SUCCESS;
    if (std::exchange(protocol_, nullptr) != nullptr) {
      status = Boot().CloseProtocol(handle_, &Protocol::kGuid, ImageHandle(), handle_);
    }
    if (handle_ == nullptr) return status;
    return FirstError(status, binding_->DestroyChild(binding_, std::exchange(handle_, nullptr)));
  }

  explicit operator bool() const { return protocol_ != nullptr; }
  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }
  EFI_HANDLE handle() const { return handle_; }

 private:
  EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
  EFI_HANDLE handle_ = nullptr;
  Protocol* protocol_ = nullptr;
};

}  // namespace orvo
