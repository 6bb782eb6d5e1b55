// The board around the processor: its PCI configuration window, chipset and controller.
#pragma once

#include "platform/protocols/board_registers.h"

namespace orvo::refboard {

// The window shows the virtual machine's own PCI devices, so a drive is on the processor's storage
// controller or on the chipset's according to where QEMU is told to put it. The chipset hangs on
// 00:02.4, or on the root port with the index of the switch "chipset-port".
EFI_STATUS StartChipset();

// The switch "readout-path" says how the memory timings are read, and "cpu-fan-offset" moves the
// preset curves of the processor's fan.
EFI_STATUS StartBoardRegisters();
ReadoutPath BoardReadoutPath();

}  // namespace orvo::refboard
