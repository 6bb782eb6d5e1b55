// Lets the platform's IP stack use the setup driver's PPPoE session, by standing between it and
// each adapter's Simple Network protocol.
//
// While OrvoPppoeData is valid and names the adapter, datagrams travel inside the session, ARP is
// answered here, and nothing but PPPoE passes to or from the wire.
#pragma once

#include "platform/uefi/types.h"

namespace orvo::refboard {

EFI_STATUS StartPppoeShim();

}  // namespace orvo::refboard
