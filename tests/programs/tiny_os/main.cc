// Stands in for an operating system: it says how it was started, and stays. With the load options
// "return" or "fail" it ends, with success or with an error.
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/global_variables.h"
#include "tests/programs/common/arguments.h"

namespace orvo {

EFI_STATUS ImageMain() {
  const std::u16string options = test::ProgramArguments();
  const std::optional<uint16_t> current = ReadVariable<uint16_t>(kBootCurrent);
  if (current) {
    DebugPrint("os: up, BootCurrent %04X, options '%s'\n", *current, options);
  } else {
    DebugPrint("os: up, BootCurrent none, options '%s'\n", options);
  }
  if (options == u"return") return EFI_SUCCESS;
  if (options == u"fail") return EFI_ABORTED;
  for (;;) asm volatile("hlt");
}

}  // namespace orvo
