#include "setup_app/internet/network_stack.h"

#include "platform/protocols/boot_flow.h"
#include "platform/protocols/network_stack_variable.h"
#include "platform/protocols/setup_variable.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/update/flashing.h"

namespace orvo {
namespace {

// A variable that goes back as it was read: with its attributes, and with whatever follows the T.
template <Plain T>
class StoredVariable {
 public:
  explicit StoredVariable(const VariableName& name)
      : name_(name), value_(ReadVariableAlloc(name, &attributes_)) {}

  // False also without the copy that Restore needs.
  explicit operator bool() const {
    return value_.size() >= sizeof(T) && read_.size() == value_.size();
  }
  T* operator->() { return reinterpret_cast<T*>(value_.data()); }

  EFI_STATUS Write() const { return WriteVariable(name_, attributes_, value_.view()); }
  // Puts back what was read.
  void Restore() const { WriteVariable(name_, attributes_, read_.view()); }

 private:
  VariableName name_;
  uint32_t attributes_ = 0;
  Buffer value_;
  Buffer read_ = Buffer::CopyOf(value_.view());
};

// Both are written or, as far as the store allows, neither.
EFI_STATUS WriteBoth(const StoredVariable<SetupVariable>& setup,
                     const StoredVariable<NetworkStackVariable>& stack) {
  EFI_STATUS status = setup.Write();
  if (Failed(status)) return status;
  status = stack.Write();
  if (Failed(status)) setup.Restore();
  return status;
}

bool ReportFailure() {
  ShowMessageBoxIds(Text::kError, Text::kEnableNetworkFailed, BoxType::kOk);
  return false;
}

}  // namespace

bool EnsureNetworkStackEnabled() {
  StoredVariable<NetworkStackVariable> stack(kNetworkStackVariable);
  StoredVariable<SetupVariable> setup(kSetupVariable);
  if (!stack || !setup) return ReportFailure();
  const bool runs_uefi_driver =
      setup->csm_state != CsmMode::kEnabled || setup->csm_network == OptionRomPolicy::kUefi;
  if (stack->enabled == 1 && runs_uefi_driver) return true;

  if (!ShowMessageBoxIds(Text::kEnableNetworkTitle, Text::kEnableNetworkQuestion,
                         BoxType::kYesNo)) {
    return false;
  }
  setup->csm_network = OptionRomPolicy::kUefi;
  stack->enabled = 1;
  if (Failed(WriteBoth(setup, stack))) return ReportFailure();
  // Should this fail, the reset is due all the same, and the user opens the utility again.
  WriteVariable(kEnterVyUpdate, kStoredBootOnly, BytesOf(uint8_t{1}));
  ResetSystemCold();
}

}  // namespace orvo
