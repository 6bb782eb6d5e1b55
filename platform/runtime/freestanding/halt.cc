#include <array>

#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/console.h"
#include "platform/uefi/system_table.h"

namespace orvo {

// The pool may be what has failed, so nothing here allocates.
void Halt(std::string_view reason) {
  DebugPrint("Halted: %a\n", reason);
  if (EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console = System().ConOut) {
    std::array<char16_t, 200> message = {};
    FormatInto(std::span(message).first(message.size() - 1), u"\r\nHalted: %a\r\n",
               std::array{FormatArgument(reason)});
    console->OutputString(console, message.data());
  }
  // Interrupts stay on, so that the firmware still serves its watchdog and Ctrl+Alt+Del.
  for (;;) asm volatile("hlt");
}

}  // namespace orvo
