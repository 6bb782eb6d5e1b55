#include "core/engine/os_indications.h"

#include "platform/protocols/boot_flow.h"
#include "platform/uefi/global_variables.h"

namespace orvo {
namespace {

// Other drivers announce their own bits in the same variable.
EFI_STATUS AnnounceSupport() {
  const uint64_t supported = ReadVariable<uint64_t>(kOsIndicationsSupported).value_or(0) |
                             EFI_OS_INDICATIONS_BOOT_TO_FW_UI;
  return WriteVariable(kOsIndicationsSupported, kVolatileRuntime, BytesOf(supported));
}

EFI_STATUS TakeRequest() {
  uint32_t attributes = 0;
  Buffer indications = ReadVariableAlloc(kOsIndications, &attributes);
  if (!indications) return WriteVariable(kOsIndications, kStoredRuntime, BytesOf(uint64_t{0}));

  // The variable keeps whatever size the operating system gave it.
  uint8_t& low_byte = indications.bytes().front();
  if (!(low_byte & EFI_OS_INDICATIONS_BOOT_TO_FW_UI)) return EFI_SUCCESS;
  if (const EFI_STATUS status = WriteBootFlow(BOOT_FLOW_ENTER_SETUP); Failed(status)) return status;
  low_byte ^= EFI_OS_INDICATIONS_BOOT_TO_FW_UI;
  return WriteVariable(kOsIndications, attributes, indications.view());
}

}  // namespace

EFI_STATUS ApplyOsIndications() {
  // Some platforms own the announcement and refuse ours; the request counts all the same.
  const EFI_STATUS announced = AnnounceSupport();
  const EFI_STATUS taken = TakeRequest();
  return Failed(announced) ? announced : taken;
}

}  // namespace orvo
