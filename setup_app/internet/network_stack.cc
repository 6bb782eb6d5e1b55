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

  explicit operator bool() const { return value_.size() >= sizeof(T); }
  T* operator->() { return reinterpret_cast<T*>(value_.data()); }

  EFI_STATUS Write() const { return WriteVariable(name_, attributes_, value_.view()); }

 private:
  VariableName name_;
  uint32_t attributes_ = 0;
  Buffer value_;
};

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
  if (Failed(setup.Write()) || Failed(stack.Write())) return ReportFailure();
  // Should this fail, the reset is due all the same, and the user opens the utility again.
  WriteVariable(kEnterVyUpdate, kStoredBootOnly, BytesOf(uint8_t{1}));
  ResetSystemCold();
}

}  // namespace orvo
