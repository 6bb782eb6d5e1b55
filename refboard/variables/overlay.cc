#include "refboard/variables/overlay.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/global_variables.h"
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

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                              size_t* size, void* data) {
  return g_overlay->get.original()(name, ActualVendor(name, vendor), attributes, size, data);
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                              size_t size, const void* data) {
  return g_overlay->set.original()(name, ActualVendor(name, vendor), attributes, size, data);
}

}  // namespace

EFI_STATUS StartVariableOverlay() {
  EFI_RUNTIME_SERVICES& services = Runtime();
  const EFI_STATUS status =
      g_overlay->get.Replace(services.GetVariable, GetVariable, &services.Hdr);
  if (Failed(status)) return status;
  return g_overlay->set.Replace(services.SetVariable, SetVariable, &services.Hdr);
}

}  // namespace orvo::refboard
