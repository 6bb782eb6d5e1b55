#include "core/variables/variable_storage.h"

#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_cache.h"

namespace orvo {

bool IsNvramVariable(VariableIndex index, const VariableRecord& record) {
  return record.flags.efi_varstore || IsEngineNvramIndex(index);
}

bool IsInNvram(VariableIndex index) {
  const VariableRecord* record = GetVariableByIndex(index);
  if (record == nullptr || record->flags.memory_only || !IsNvramVariable(index, *record)) {
    return false;
  }
  return MayHoldVariable(record->Name());
}

Buffer ReadVariableByIndex(VariableIndex index) {
  VariableRecord* record = GetVariableByIndex(index);
  if (record == nullptr) return {};
  if (record->flags.memory_only) return CopyCachedVariable(index);
  if (!IsNvramVariable(index, *record)) return Forms().ExtractVariableData(index);
  // The record learns the attributes, since a write with other ones would be refused.
  return ReadVariableAlloc(record->Name(), &record->attributes);
}

EFI_STATUS WriteVariableByIndex(VariableIndex index, ByteView value) {
  const VariableRecord* record = GetVariableByIndex(index);
  if (record == nullptr || value.empty()) return EFI_INVALID_PARAMETER;
  if (!record->flags.never_written && !record->flags.memory_only) {
    const EFI_STATUS status = IsNvramVariable(index, *record)
                                  ? WriteVariable(record->Name(), record->Attributes(), value)
                                  : Forms().RouteVariableData(index, value);
    if (Failed(status)) return status;
  }
  ReloadVariable(index);
  return EFI_SUCCESS;
}

}  // namespace orvo
