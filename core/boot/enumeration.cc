#include "core/boot/enumeration.h"

#include "core/boot/boot_entries.h"
#include "core/boot/cached_orders.h"
#include "core/boot/device_names.h"
#include "core/boot/legacy_order.h"
#include "core/boot/load_options.h"
#include "core/post/hot_keys.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/boot_manager.h"
#include "platform/runtime/debug.h"

namespace orvo {
namespace {

void AppendDiskSize(BootOptionRecord& option) {
  if (const std::optional<std::u16string> size = DeviceSizeTextFromPath(option.path.view())) {
    option.description = WithoutTrailingBlanks(option.description) + *size;
  }
}

void ReadOption(LoadOptionList& options, const std::u16string& name) {
  const std::optional<uint16_t> number = NumberInVariableName(options.variables.prefix, name);
  if (!number) return;
  std::optional<LoadOption> option =
      ParseLoadOption(ReadVariableAlloc({name.c_str(), EFI_GLOBAL_VARIABLE}).view());
  if (!option) return DebugPrint("%s is not a load option\n", name);

  // Of two spellings of one number, the standard's holds.
  if (options.Find(*number) != nullptr) {
    if (name != NumberedVariableName(options.variables.prefix, *number)) return;
    std::erase_if(options.records, [&](const auto& other) { return other.number == *number; });
  }
  BootOptionRecord& record = options.records.emplace_back();
  static_cast<LoadOption&>(record) = std::move(*option);
  record.number = *number;
  record.variable_name = name;
}

void BeginEnumeration() {
  for (LoadOptionList* options : {&BootOptions(), &DriverOptions()}) {
    *options = LoadOptionList{options->variables};
  }
  ClearHotKeys();
}

void FinishEnumeration() {
  for (BootOptionRecord& option : BootOptions().records) AppendDiskSize(option);
  for (LoadOptionList* options : {&BootOptions(), &DriverOptions()}) {
    while (options->Find(options->spare_number) != nullptr) --options->spare_number;
  }
}

void EnumerateFirstOption() {
  BeginEnumeration();
  if (const std::vector<uint16_t> order = StoredOrder(BootOptions()); !order.empty()) {
    ReadOption(BootOptions(), NumberedVariableName(BootOptions().variables.prefix, order.front()));
  }
  FinishEnumeration();
}

void EnumerateAllOptions() {
  BeginEnumeration();
  for (const ListedVariable& variable : ListVariables()) {
    if (variable.vendor != EFI_GLOBAL_VARIABLE) continue;
    ReadOption(BootOptions(), variable.name);
    ReadOption(DriverOptions(), variable.name);
    if (NumberInVariableName(u"Key", variable.name)) AddHotKey(variable.name);
  }
  FinishEnumeration();
  BootOptions().complete = DriverOptions().complete = true;
  ReconcileBootOrder();
  ReconcileDriverOrder();
}

// The active options as the stored order has them, then those that it lacks, then the inactive.
std::vector<uint16_t> RepairedOrder(const LoadOptionList& options) {
  std::vector<uint16_t> order;
  const auto append = [&order](const BootOptionRecord* option, bool active) {
    if (option != nullptr && option->IsActive() == active && !Holds(order, option->number)) {
      order.push_back(option->number);
    }
  };
  for (const uint16_t number : StoredOrder(options)) append(options.Find(number), true);
  for (const BootOptionRecord& option : options.records) append(&option, true);
  for (const BootOptionRecord& option : options.records) append(&option, false);
  SortHiddenOptionsLast(options, order);
  return order;
}

void PublishOrder(const LoadOptionList& options, std::span<const uint16_t> order) {
  const OptionVariables& variables = options.variables;
  const EFI_STATUS status = WriteVariable(variables.order, kStoredRuntime, ElementBytes(order));
  if (Failed(status)) DebugPrint("Cannot write %s: %r\n", variables.order.name, status);
  WriteCount(variables.count, options.records.size());
  ReloadVariable(variables.cached_order);
  SettleCachedOrder(options);
}

}  // namespace

void EnumerateLoadOptions() {
  if (ReadBootFlow() == BOOT_FLOW_FIRST_OPTION_ONLY) {
    EnumerateFirstOption();
  } else {
    EnumerateAllOptions();
  }
}

void CompleteLoadOptions() {
  if (!BootOptions().complete) EnumerateAllOptions();
}

void ReconcileBootOrder() {
  std::vector<uint16_t> order = RepairedOrder(BootOptions());
  RebuildLegacyDevOrder(order);
  PublishOrder(BootOptions(), order);
  ReloadVariable(var::kLegacyDevOrder);
  WriteCount(kBootNowCount, CountBootEntries());
}

void ReconcileDriverOrder() { PublishOrder(DriverOptions(), RepairedOrder(DriverOptions())); }

}  // namespace orvo
