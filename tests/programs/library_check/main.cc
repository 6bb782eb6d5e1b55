#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/console.h"
#include "platform/uefi/system_table.h"
#include "tests/programs/library_check/checks.h"

namespace orvo {

void test::Report(std::string_view name, bool passed) {
  DebugPrint("library_check: %a: %a\n", name, passed ? "ok" : "FAILED");
}

EFI_STATUS ImageMain() {
  test::CheckRuntime();
  test::CheckCompression();
  test::CheckCryptography();
  test::DrawScene();
  DebugPrint("library_check: done\n");

  // After a key, ask for more than any machine has: the program must halt and say why.
  size_t index = 0;
  Boot().WaitForEvent(1, &System().ConIn->WaitForKey, &index);
  operator delete(operator new (size_t{1} << 40));
  return EFI_SUCCESS;
}

}  // namespace orvo
