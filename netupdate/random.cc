#include "netupdate/random.h"

#include "platform/uefi/system_table.h"

namespace orvo {

uint32_t MakeRandom32() {
  EFI_TIME now;
  Runtime().GetTime(&now, nullptr);
  const uint32_t moment = ~uint32_t{now.Hour} << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return moment ^ (now.Year << 7) ^ now.Nanosecond;
}

}  // namespace orvo
