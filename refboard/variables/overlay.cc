#include "refboard/variables/overlay.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/variable.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

// The first three are write-protected. The last the platform resets in every boot unless it is one
// of its own two languages.
constexpr VariableName kOverlaid[] = {
    kOsIndicationsSupported,
    kBootOptionSupport,
    kPlatformLangCodes,
    kPlatformLang,
};

struct Overlay {
  Replacement<decltype(EFI_RUNTIME_SERVICES::GetVariable)> get;
  Replacement<decltype(EFI_RUNTIME_SERVICES::SetVariable)> set;
};

ModuleState<Overlay> g_overlay;

const EFI_GUID* ActualVendor(const char16_t* name, const EFI_GUID* vendor) {
  if (name == nullptr || vendor == nullptr) return vendor;
  for (const VariableName& overlaid : kOverlaid) {
    if (*vendor == overlaid.vendor && std::u16string_view(name) == overlaid.name) {
      return &kOverlayVendor;
    }
  }
  return vendor;
}

// An operating system is to find each name once, so our copies are kept from it. To boot-time
// callers they have the flags that the standard gives these names.
constexpr uint32_t kRuntimeAccess = EFI_VARIABLE_RUNTIME_ACCESS;

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                              size_t* size, void* data) {
  const EFI_GUID* actual = ActualVendor(name, vendor);
  const EFI_STATUS status = g_overlay->get.original()(name, actual, attributes, size, data);
  if (actual != vendor && attributes != nullptr &&
      (status == EFI_SUCCESS || status == EFI_BUFFER_TOO_SMALL)) {
    *attributes |= kRuntimeAccess;
  }
  return status;
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                              size_t size, const void* data) {
  const EFI_GUID* actual = ActualVendor(name, vendor);
  if (actual != vendor) attributes &= ~kRuntimeAccess;
  return g_overlay->set.original()(name, actual, attributes, size, data);
}

// A copy that an earlier version of the board stored with the runtime flag loses it.
void HideStoredCopies() {
  for (const VariableName& overlaid : kOverlaid) {
    const VariableName copy{overlaid.name, kOverlayVendor};
    uint32_t attributes = 0;
    const Buffer value = ReadVariableAlloc(copy, &attributes);
    if (value && (attributes & kRuntimeAccess)) {
      WriteVariable(copy, attributes & ~kRuntimeAccess, value.view());
    }
  }
}

}  // namespace

EFI_STATUS StartVariableOverlay() {
  HideStoredCopies();
  EFI_RUNTIME_SERVICES& services = Runtime();
  const EFI_STATUS status =
      g_overlay->get.Replace(services.GetVariable, GetVariable, &services.Hdr);
  if (Failed(status)) return status;
  return g_overlay->set.Replace(services.SetVariable, SetVariable, &services.Hdr);
}

}  // namespace orvo::refboard
