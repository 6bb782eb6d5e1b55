// How the fake firmware's services are entered: by name, counted, and failing when a test says so.
#pragma once

#include <array>
#include <type_traits>
#include <vector>

#include "platform/uefi/types.h"

namespace orvo::test {

enum class Service {
  kOther,
  // Boot services.
  kAllocatePool,
  kAllocatePages,
  kCreateEvent,
  kSetTimer,
  kWaitForEvent,
  kInstallProtocol,
  kUninstallProtocol,
  kHandleProtocol,
  kLocateProtocol,
  kLocateHandle,
  kLocateDevicePath,
  kRegisterProtocolNotify,
  kConnectController,
  kLoadImage,
  kStartImage,
  // Runtime services.
  kGetVariable,
  kGetNextVariableName,
  kSetVariable,
  kGetTime,
  kSetTime,
  // Consoles.
  kReadKey,
  kOutputString,
  kSetCursorPosition,
  kSetAttribute,
  kClearScreen,
  kSetTextMode,
  kSetScreenMode,
  kQueryGraphicsMode,
  kSetGraphicsMode,
  kBlt,
  // HII.
  kNewPackageList,
  kUpdatePackageList,
  kListPackageLists,
  kExportPackageLists,
  kRegisterPackageNotify,
  kNewString,
  kGetString,
  kSetString,
  kStringToImage,
  kGetGlyph,
  kExtractConfig,
  kRouteConfig,
  kBlockToConfig,
  kConfigToBlock,
  // Volumes.
  kReadSection,
  kCount,
};

class Faults {
 public:
  // The `nth` call from now on fails, counting from 1; those before and after it work.
  void FailNth(Service service, size_t nth, EFI_STATUS status) {
    plans_.push_back({service, calls(service) + nth, calls(service) + nth, status});
  }
  void FailNext(Service service, EFI_STATUS status) { FailNth(service, 1, status); }
  void FailAlways(Service service, EFI_STATUS status) {
    plans_.push_back({service, 0, SIZE_MAX, status});
  }
  void Clear() {
    plans_.clear();
    struck_ = false;
  }

  // Whether a call was failed since Clear(). A loop over `nth` has tried every call when not.
  bool struck() const { return struck_; }
  size_t calls(Service service) const { return calls_[static_cast<size_t>(service)]; }

  // Counts a call, and gives the status that it is to fail with, if any.
  EFI_STATUS Enter(Service service) {
    const size_t call = ++calls_[static_cast<size_t>(service)];
    for (const Plan& plan : plans_) {
      if (plan.service != service || call < plan.first || call > plan.last) continue;
      struck_ = true;
      return plan.status;
    }
    return EFI_SUCCESS;
  }

 private:
  struct Plan {
    Service service;
    size_t first;
    size_t last;
    EFI_STATUS status;
  };

  std::vector<Plan> plans_;
  std::array<size_t, static_cast<size_t>(Service::kCount)> calls_ = {};
  bool struck_ = false;
};

EFI_STATUS EnterService(Service service);

// A part of the fake firmware. Services have no context argument, so each part has one instance.
template <typename Part>
class FakePart {
 public:
  FakePart(const FakePart&) = delete;
  FakePart& operator=(const FakePart&) = delete;

  static Part& Current() { return *static_cast<Part*>(current_); }

 protected:
  FakePart() { current_ = this; }
  ~FakePart() { current_ = nullptr; }

 private:
  static inline FakePart* current_ = nullptr;
};

// Serve<&Part::Method>::Call is a method as an entry of a service table, or of a protocol.
template <auto kMethod, Service kService = Service::kOther>
struct Serve;

template <typename Part, typename Result, typename... Args, Result (Part::*kMethod)(Args...),
          Service kService>
struct Serve<kMethod, kService> {
  static Result EFIAPI Call(Args... args) {
    if constexpr (kService != Service::kOther) {
      if (const EFI_STATUS status = EnterService(kService); status != EFI_SUCCESS) return status;
    }
    return (Part::Current().*kMethod)(args...);
  }

  template <typename Protocol>
  static Result EFIAPI Call(Protocol*, Args... args) {
    return Call(args...);
  }
};

}  // namespace orvo::test
