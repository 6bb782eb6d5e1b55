#include "core/boot/cached_orders.h"

#include "core/boot/load_options.h"
#include "core/boot/order_edit.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/legacy_dev_order.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

void MarkInactiveOptions(const LoadOptionList& options, MutableBytes value) {
  std::vector<uint16_t> order = ArrayFrom<uint16_t>(value);
  for (uint16_t& number : order) {
    const BootOptionRecord* option = options.Find(number);
    if (option != nullptr && !option->IsActive() && !option->IsHidden()) {
      number = options.spare_number;
    }
  }
  CopyBytes(value, ElementBytes(order));
}

void MarkDisabledDevices(MutableBytes value) {
  size_t offset = 0;
  for (LegacyDevOrderGroup& group : ParseLegacyGroups(value)) {
    std::replace_if(group.entries.begin(), group.entries.end(), IsDisabledEntry,
                    BootOptions().spare_number);
    CopyBytes(Clip(value, offset + LegacyDevOrderGroup::kHeaderSize), ElementBytes(group.entries));
    offset += group.byte_size();
  }
}

EFI_STATUS MergeOrderValue(VariableIndex index, const LoadOptionList& options, uint16_t choice,
                           size_t offset, Buffer& merged) {
  std::vector<uint16_t> order = ArrayFrom<uint16_t>(CachedBytes(index));
  order.resize(std::min(order.size(), options.records.size()));
  const size_t position = offset / sizeof(uint16_t);
  if (position >= order.size() || (choice != options.spare_number && !options.Find(choice))) {
    return EFI_INVALID_PARAMETER;
  }
  EditOrder(order, position, choice, options.spare_number, [&options](uint16_t number) {
    const BootOptionRecord* option = options.Find(number);
    return option != nullptr && option->IsHidden();
  });
  merged = CopyCachedVariable(index);
  CopyBytes(merged.bytes(), ElementBytes(order));
  return merged ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace

void MarkDisabledEntries(VariableIndex index, MutableBytes value) {
  if (index == var::kBootOrder) MarkInactiveOptions(BootOptions(), value);
  if (index == var::kDriverOrder) MarkInactiveOptions(DriverOptions(), value);
  if (index == var::kLegacyDevOrder) MarkDisabledDevices(value);
}

EFI_STATUS MergeBootOrderValue(uint16_t choice, size_t offset, Buffer& order) {
  return MergeOrderValue(var::kBootOrder, BootOptions(), choice, offset, order);
}

EFI_STATUS MergeDriverOrderValue(uint16_t choice, size_t offset, Buffer& order) {
  return MergeOrderValue(var::kDriverOrder, DriverOptions(), choice, offset, order);
}

}  // namespace orvo
