#include "core/boot/load_options.h"

#include "core/boot/order_edit.h"
#include "platform/protocols/boot_manager.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct BootOptionState {
  LoadOptionList boot{{u"Boot", kBootOrder, var::kBootOrder, kBootManager, var::kBootOptionCount}};
  LoadOptionList driver{
      {u"Driver", kDriverOrder, var::kDriverOrder, kDriverManager, var::kDriverOptionCount}};
};

ModuleState<BootOptionState> g_options;

}  // namespace

const LegacyDeviceEntry* BootOptionRecord::FindDevice(uint16_t bbs_index) const {
  for (const LegacyDeviceEntry& device : devices) {
    if (device.bbs_index == bbs_index) return &device;
  }
  return nullptr;
}

std::optional<LegacyDevOrderGroup> BootOptionRecord::GroupIn(ByteView dev_order) const {
  std::optional<LegacyDevOrderGroup> group = LegacyGroupAt(dev_order, group_offset);
  if (!group || group->type != BbsType() || group->entries.empty()) return std::nullopt;
  return group;
}

const BootOptionRecord* LoadOptionList::Find(uint16_t number) const {
  for (const BootOptionRecord& record : records) {
    if (record.number == number) return &record;
  }
  return nullptr;
}

BootOptionRecord* LoadOptionList::Find(uint16_t number) {
  return const_cast<BootOptionRecord*>(std::as_const(*this).Find(number));
}

bool LoadOptionList::IsHidden(uint16_t number) const {
  const BootOptionRecord* option = Find(number);
  return option != nullptr && option->IsHidden();
}

LoadOptionList& BootOptions() { return g_options->boot; }
LoadOptionList& DriverOptions() { return g_options->driver; }

void RestoreDeletedOptions() {
  for (LoadOptionList* options : {&BootOptions(), &DriverOptions()}) {
    for (; !options->deleted.empty(); options->deleted.pop_back()) {
      LoadOptionList::Deleted& last = options->deleted.back();
      const auto position =
          static_cast<ptrdiff_t>(std::min(last.position, options->records.size()));
      options->records.insert(options->records.begin() + position, std::move(last.record));
    }
  }
}

std::vector<uint16_t> StoredOrder(const LoadOptionList& options) {
  return ArrayFrom<uint16_t>(ReadVariableAlloc(options.variables.order).view());
}

void SortHiddenOptionsLast(const LoadOptionList& options, std::vector<uint16_t>& order) {
  MoveToEnd(order, [&options](uint16_t number) { return options.IsHidden(number); });
}

}  // namespace orvo
