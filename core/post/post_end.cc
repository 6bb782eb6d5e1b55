#include "core/post/post_end.h"

namespace orvo {

EFI_STATUS EFIAPI HandlePostEnd() { return EFI_UNSUPPORTED; }

}  // namespace orvo
