#include "core/boot/cached_orders.h"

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

EFI_STATUS MergeOrderValue(const LoadOptionList& options, uint16_t choice, size_t offset,
                           Buffer& merged) {
  std::vector<uint16_t> order = CachedOrder(options);
  const size_t position = offset / sizeof(uint16_t);
  const auto is_hidden = [&options](uint16_t number) { return options.IsHidden(number); };
  if (position >= order.size() || is_hidden(order[position]) || is_hidden(choice) ||
      (choice != options.spare_number && !options.Find(choice))) {
    return EFI_INVALID_PARAMETER;
  }
  EditOrder(order, position, choice, options.spare_number, is_hidden);
  merged = Buffer::CopyOf(ElementBytes(order));
  return merged ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace

void MarkDisabledEntries(VariableIndex index, MutableBytes value) {
  if (index == var::kBootOrder) MarkInactiveOptions(BootOptions(), value);
  if (index == var::kDriverOrder) MarkInactiveOptions(DriverOptions(), value);
  if (index == var::kLegacyDevOrder) MarkDisabledDevices(value);
}

std::vector<uint16_t> CachedOrder(const LoadOptionList& options) {
  Buffer value = ReadVariableCachedFirst(options.variables.cached_order);
  if (CachedBytes(options.variables.cached_order).empty()) {
    MarkInactiveOptions(options, value.bytes());
  }
  std::vector<uint16_t> order;
  ptrdiff_t marks = 0;
  for (const uint16_t entry : ArrayFrom<uint16_t>(value.view())) {
    marks += entry == options.spare_number;
    if (options.Find(entry) != nullptr && !Holds(order, entry)) order.push_back(entry);
  }

  // The marks stand for the inactive options that are left out, and then for the active ones.
  for (const BootOptionRecord& option : options.records) {
    marks -= !option.IsActive() && !option.IsHidden() && !Holds(order, option.number);
  }
  for (const BootOptionRecord& option : options.records) {
    if (Holds(order, option.number)) continue;
    if (option.IsHidden() || (option.IsActive() && marks-- <= 0)) order.push_back(option.number);
  }
  order.resize(options.records.size(), options.spare_number);
  SortHiddenOptionsLast(options, order);
  return order;
}

void SettleCachedOrder(const LoadOptionList& options) {
  if (!options.complete) return;
  ReplaceCachedVariable(options.variables.cached_order, ElementBytes(CachedOrder(options)));
}

std::optional<LegacyDevOrderGroup> CachedGroup(const BootOptionRecord& option) {
  return option.GroupIn(ReadVariableCachedFirst(var::kLegacyDevOrder).view());
}

EFI_STATUS MergeBootOrderValue(uint16_t choice, size_t offset, Buffer& order) {
  return MergeOrderValue(BootOptions(), choice, offset, order);
}

EFI_STATUS MergeDriverOrderValue(uint16_t choice, size_t offset, Buffer& order) {
  return MergeOrderValue(DriverOptions(), choice, offset, order);
}

}  // namespace orvo
