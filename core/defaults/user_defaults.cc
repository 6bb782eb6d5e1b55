#include "core/defaults/user_defaults.h"

#include "core/boot/cached_orders.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_cache.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/password_record.h"
#include "platform/uefi/byte_writer.h"

namespace orvo {
namespace {

// The list is a 32-bit count and then these, each followed by its data.
#pragma pack(push, 1)
struct SavedVariable {
  VariableIndex index;
  uint16_t size;
  EFI_GUID vendor;
  RecordName name;
};
#pragma pack(pop)
static_assert(sizeof(SavedVariable) == 102);

bool IsSaved(VariableIndex index) {
  return index != var::kUserDefaults && index != var::kDriverLinks && index != var::kBootOrder &&
         index != var::kLegacyDevOrder && index != var::kBootOptionCount &&
         index != var::kBootEntryCount && !Tables().variables[index].flags.memory_only;
}

// These tell what the machine has now, which no earlier copy can know.
bool IsRestored(VariableIndex index) {
  return IsSaved(index) && index != var::kDriveSecurity && index != var::kDynamicPageCount &&
         index != var::kDriverOptionCount;
}

// Gives the places of the variable's passwords the bytes of `source`, or zeros beyond those.
void ReplacePasswords(VariableIndex index, MutableBytes value, ByteView source) {
  const auto replace = [&](size_t offset, size_t size) {
    ZeroBytes(Clip(value, offset, size));
    CopyBytes(Clip(value, offset, size), Clip(source, offset));
  };
  if (index == var::kPasswords) replace(0, offsetof(PasswordRecord, logo));
  for (const PageRecord& page : Tables().pages) {
    for (const ControlRecord* control : page.controls) {
      if (control->type == ControlType::kPassword && control->variable == index) {
        replace(control->value_offset, control->value_width);
      }
    }
  }
}

void AppendVariable(ByteWriter& out, VariableIndex index) {
  const VariableRecord& record = Tables().variables[index];
  const ByteView cached = Clip(CachedBytes(index), 0, UINT16_MAX);
  std::vector<uint8_t> value(cached.begin(), cached.end());
  ReplacePasswords(index, value, {});
  out.Write(SavedVariable{index, static_cast<uint16_t>(value.size()), record.vendor, record.name});
  out.Append(value);
}

// Drivers' variables may have other places in the list than when they were saved.
std::optional<VariableIndex> FindVariableOf(const SavedVariable& saved) {
  const EFI_GUID vendor = saved.vendor;
  const std::u16string name = TextInField<char16_t>(BytesOf(RecordName(saved.name)));
  const auto is_named = [&](const VariableRecord* record) {
    return record != nullptr && record->vendor == vendor && name == record->name.data();
  };
  if (is_named(GetVariableByIndex(saved.index)) && CachedBytes(saved.index).size() == saved.size) {
    return VariableIndex{saved.index};
  }
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    if (is_named(record) && record->size == saved.size) return index;
  }
  return std::nullopt;
}

struct SavedValue {
  SavedVariable variable;
  std::vector<uint8_t> value;
};

// Nothing for a list that is cut off.
std::optional<std::vector<SavedValue>> ParseUserDefaults(ByteView list) {
  ByteReader in(list);
  std::vector<SavedValue> values;
  for (uint32_t left = in.U32(); left > 0 && in.ok(); --left) {
    const auto variable = in.Read<SavedVariable>();
    values.push_back({variable, in.ReadArray<uint8_t>(variable.size)});
  }
  if (!in.ok()) return std::nullopt;
  return values;
}

void RestoreVariable(VariableIndex index, std::vector<uint8_t> value) {
  ReplacePasswords(index, value, CachedBytes(index));
  AccessVariableCache(kWrite, Caches().edited, index, 0, value);
  WipeBytes(value);
  if (index == var::kDriverOrder) SettleCachedOrder(DriverOptions());
}

}  // namespace

EFI_STATUS SaveUserDefaults() {
  ByteWriter records;
  uint32_t count = 0;
  for (VariableIndex index = 0; index < Tables().variables.size(); ++index) {
    if (!IsSaved(index)) continue;
    AppendVariable(records, index);
    ++count;
  }
  return WriteVariableByIndex(var::kUserDefaults,
                              ByteWriter().U32(count).Append(records.bytes()).bytes());
}

EFI_STATUS RestoreUserDefaults() {
  const Buffer list = CopyCachedVariable(var::kUserDefaults);
  if (!list) return EFI_NOT_FOUND;
  std::optional<std::vector<SavedValue>> values = ParseUserDefaults(list.view());
  if (!values) return EFI_VOLUME_CORRUPTED;
  for (SavedValue& saved : *values) {
    const std::optional<VariableIndex> index = FindVariableOf(saved.variable);
    if (index && IsRestored(*index)) RestoreVariable(*index, std::move(saved.value));
  }
  CallHook(HOOK_USER_DEFAULTS_RESTORED);
  Engine().DefaultsLoadedFlag = true;
  return EFI_SUCCESS;
}

}  // namespace orvo
