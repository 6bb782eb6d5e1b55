// The HII protocols, without which the engine does not load.
#pragma once

#include "platform/uefi/hii.h"

namespace orvo {

struct HiiProtocols {
  EFI_HII_FONT_PROTOCOL* font = nullptr;
  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  EFI_HII_STRING_PROTOCOL* strings = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = nullptr;
};

// The status of the first that is missing. Once all are found it looks no more.
EFI_STATUS LocateHiiProtocols();

// Whole once LocateHiiProtocols has succeeded, which it has in a loaded engine.
const HiiProtocols& Hii();

}  // namespace orvo
