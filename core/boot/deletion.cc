#include "core/boot/deletion.h"

#include "core/boot/boot_entries.h"
#include "core/boot/cached_orders.h"
#include "core/engine/engine_state.h"
#include "core/strings/hii_strings.h"
#include "core/variables/question_values.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

EFI_STATUS WriteCachedCount(VariableIndex index, size_t count) {
  return WriteCachedValue(index, 0, BytesOf(static_cast<uint16_t>(count)));
}

EFI_STATUS RemoveFromList(LoadOptionList& options, BootOptionRecord& option) {
  // A disabled option stands in the order as a mark, and any of the marks may go for it.
  std::vector<uint16_t> order = CachedOrder(options);
  const uint16_t entry = Holds(order, option.number) ? option.number : options.spare_number;
  order.erase(std::find(order.begin(), order.end(), entry));
  const EFI_STATUS status =
      ReplaceCachedVariable(options.variables.cached_order, ElementBytes(order));
  if (Failed(status)) return status;

  const ptrdiff_t position = &option - options.records.data();
  options.deleted.push_back({static_cast<size_t>(position), std::move(option)});
  options.records.erase(options.records.begin() + position);
  Engine().ValuesChanged = true;
  return WriteCachedCount(options.variables.cached_count, options.records.size());
}

EFI_STATUS DeleteOption(LoadOptionList& options, uint16_t number, Text message) {
  PostScreenProtocol* screen = nullptr;
  EFI_STATUS status = LocateProtocol(screen);
  if (Failed(status)) return status;
  BootOptionRecord* option = options.Find(number);
  if (option == nullptr) return EFI_NOT_FOUND;
  if (option->IsLegacy()) return EFI_SUCCESS;

  status = RemoveFromList(options, *option);
  if (!Failed(status) && &options == &BootOptions()) {
    status = WriteCachedCount(var::kBootEntryCount, CountBootEntries());
  }
  if (Failed(status)) return status;
  uint8_t button = 0;
  return screen->DisplayMessageBox(TextOf(Text::kOptionDeletedTitle).c_str(),
                                   TextOf(message).c_str(), BoxType::kOk, &button);
}

}  // namespace

EFI_STATUS DeleteBootOption(uint16_t number) {
  return DeleteOption(BootOptions(), number, Text::kBootOptionDeleted);
}

EFI_STATUS DeleteDriverOption(uint16_t number) {
  return DeleteOption(DriverOptions(), number, Text::kDriverOptionDeleted);
}

}  // namespace orvo
