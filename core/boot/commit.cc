#include "core/boot/commit.h"

#include "core/boot/cached_orders.h"
#include "core/boot/legacy_order.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/boot_manager.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// Only the attributes change: the record's description is the one for the screen.
EFI_STATUS StoreActiveFlag(BootOptionRecord& option, bool active) {
  const uint32_t wanted =
      active ? option.attributes | LOAD_OPTION_ACTIVE : option.attributes & ~LOAD_OPTION_ACTIVE;
  if (wanted == option.attributes) return EFI_SUCCESS;
  uint32_t variable_attributes = kStoredRuntime;
  Buffer value = ReadVariableAlloc(option.Variable(), &variable_attributes);
  if (!value) return EFI_NOT_FOUND;
  CopyBytes(value.bytes(), BytesOf(wanted));
  const EFI_STATUS status = WriteVariable(option.Variable(), variable_attributes, value.view());
  if (!Failed(status)) option.attributes = wanted;
  return status;
}

// An option whose variable cannot be deleted stays on the list for the next save.
EFI_STATUS DeleteRemovedOptions(LoadOptionList& options) {
  EFI_STATUS result = EFI_SUCCESS;
  std::erase_if(options.deleted, [&result](const LoadOptionList::Deleted& option) {
    const EFI_STATUS status = DeleteVariable(option.record.Variable());
    result = FirstError(result, status);
    return !Failed(status);
  });
  return result;
}

EFI_STATUS CommitOrder(LoadOptionList& options) {
  if (!options.complete) return EFI_SUCCESS;
  // First, since it makes room in a store that is full.
  EFI_STATUS status = DeleteRemovedOptions(options);

  SettleCachedOrder(options);
  std::vector<uint16_t> order = CachedOrder(options);
  for (BootOptionRecord& option : options.records) {
    if (option.IsHidden()) continue;
    const bool active = Holds(order, option.number);
    if (!active) *std::find(order.begin(), order.end(), options.spare_number) = option.number;
    status = FirstError(status, StoreActiveFlag(option, active));
  }
  // The next POST would take them out again.
  std::erase_if(order, [&options](uint16_t number) {
    const BootOptionRecord* option = options.Find(number);
    return option != nullptr && option->lacks_group;
  });

  if (order == StoredOrder(options)) return status;
  if (&options == &BootOptions()) SignalProtocolEvent(BOOT_ORDER_CHANGED_GUID);
  return FirstError(status,
                    WriteVariable(options.variables.order, kStoredRuntime, ElementBytes(order)));
}

// Board code edits the cache directly, so only the stored bytes tell what has changed.
EFI_STATUS CommitPlainVariable(VariableIndex index) {
  if (CachedBytes(index).empty()) return EFI_SUCCESS;
  // A copy, because a driver may call back into the cache while it is asked.
  Buffer value = CopyCachedVariable(index);
  if (!value) return EFI_OUT_OF_RESOURCES;
  Buffer stored = ReadVariableByIndex(index);
  const EFI_STATUS status = SameBytes(value.view(), stored.view())
                                ? EFI_SUCCESS
                                : WriteVariableByIndex(index, value.view());
  // Some hold passwords.
  WipeBytes(value.bytes());
  WipeBytes(stored.bytes());
  return status;
}

EFI_STATUS CommitVariable(VariableIndex index) {
  switch (index) {
    case var::kBootOrder:
      return CommitOrder(BootOptions());
    case var::kDriverOrder:
      return CommitOrder(DriverOptions());
    case var::kLegacyDevOrder:
      return SaveBootOrderChanges();
    default:
      return CommitPlainVariable(index);
  }
}

void NoteLoadedDefaults() {
  const std::optional<VariableIndex> index = FindVariableByKey();
  if (index && Engine().DefaultsLoadedFlag) WriteCachedValue(*index, 0, BytesOf(uint16_t{1}));
}

}  // namespace

EFI_STATUS CommitChangedVariables() {
  if (Forms().CheckNoSubmitConditions()) return EFI_ABORTED;
  SignalProtocolEvent(SAVE_STARTED_GUID);
  NoteLoadedDefaults();

  EFI_STATUS result = EFI_SUCCESS;
  for (VariableIndex index = 0; index < Tables().variables.size(); ++index) {
    const EFI_STATUS status = CommitVariable(index);
    if (Failed(status)) DebugPrint("Cannot save variable %d: %r\n", index, status);
    result = FirstError(result, status);
  }
  if (Forms().TakeDroppedEdits()) {
    DebugPrint("Edits of a formset that has gone were not saved\n");
    result = FirstError(result, EFI_NOT_FOUND);
  }

  CallHook(HOOK_VALUES_SAVED);
  SignalProtocolEvent(SAVE_FINISHED_GUID);
  return result;
}

}  // namespace orvo
