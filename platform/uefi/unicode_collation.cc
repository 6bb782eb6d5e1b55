#include "platform/uefi/unicode_collation.h"

#include "platform/uefi/protocol.h"

namespace orvo {

EFI_STATUS LocateUnicodeCollation(EFI_UNICODE_COLLATION_PROTOCOL*& found) {
  if (!Failed(LocateProtocol(found))) return EFI_SUCCESS;
  return Boot().LocateProtocol(&EFI_UNICODE_COLLATION_PROTOCOL::kFirstVersionGuid, nullptr,
                               reinterpret_cast<void**>(&found));
}

}  // namespace orvo
