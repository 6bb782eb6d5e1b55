// Does to the boot options what a user would in setup: it lists them by name, disables the first of
// the order, deletes the last, and saves twice.
#include "core/boot/cached_orders.h"
#include "core/boot/commit.h"
#include "core/boot/deletion.h"
#include "core/boot/device_names.h"
#include "core/boot/enumeration.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/protocol.h"
#include "refboard/forms/board.forms.h"

namespace orvo {
namespace {

EFI_STATUS EFIAPI ShowNothing(const char16_t*, const char16_t*, BoxType, uint8_t*) {
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS ImageMain() {
  PostScreenProtocol screen{.DisplayMessageBox = ShowNothing};
  PublishedProtocol published;
  published.Install(&screen);
  LoadSetupDataBlob(refboard::board_forms::kSetupData);
  BindSetupDataBlob();

  EnumerateLoadOptions();
  RenameBootOptions();
  const std::vector<uint16_t> order = CachedOrder(BootOptions());
  for (const uint16_t number : order)
    DebugPrint("option %s\n", FindBootOption(number)->description);

  WriteCachedValue(var::kBootOrder, 0, BytesOf(BootOptions().spare_number));
  DeleteBootOption(order.back());
  const EFI_STATUS status = CommitChangedVariables();
  DebugPrint("saving again\n");
  return FirstError(status, CommitChangedVariables());
}

}  // namespace orvo
