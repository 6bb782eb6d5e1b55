#include "platform/uefi/status_code.h"

#include "platform/uefi/protocol.h"

namespace orvo {

void ReportStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value,
                      const EFI_STATUS_CODE_DATA* data) {
  if (const auto* protocol = LocateProtocol<EFI_STATUS_CODE_PROTOCOL>()) {
    protocol->ReportStatusCode(type, value, /*instance=*/0, /*caller=*/nullptr, data);
  }
}

}  // namespace orvo
