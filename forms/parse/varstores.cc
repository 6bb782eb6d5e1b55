#include "forms/parse/varstores.h"

#include <algorithm>

#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "core/variables/variable_storage.h"
#include "forms/model/application_data.h"

namespace orvo {
namespace {

// Longer names are cut.
RecordName ToRecordName(std::u16string_view text) {
  RecordName name = {};
  AppendString(name, text);
  return name;
}

RecordName AsciiName(ByteView field) {
  return ToRecordName(AsciiToUnicodeString(TextInField<char>(field)));
}

std::u16string_view NameOf(const VariableRecord& record) { return record.name.data(); }

std::optional<VariableRecord> ReadDeclaration(IfrOpcode opcode) {
  switch (opcode.code()) {
    case EFI_IFR_VARSTORE_OP: {
      const auto store = opcode.As<EFI_IFR_VARSTORE>();
      return VariableRecord{.vendor = store.Guid,
                            .name = AsciiName(opcode.After<EFI_IFR_VARSTORE>()),
                            .varstore_id = store.VarStoreId,
                            .size = store.Size};
    }
    case EFI_IFR_VARSTORE_NAME_VALUE_OP: {
      const auto store = opcode.As<EFI_IFR_VARSTORE_NAME_VALUE>();
      return VariableRecord{
          .vendor = store.Guid, .varstore_id = store.VarStoreId, .flags = {.name_value = 1}};
    }
    case EFI_IFR_VARSTORE_EFI_OP: {
      const auto store = opcode.As<EFI_IFR_VARSTORE_EFI>();
      return VariableRecord{.vendor = store.Guid,
                            .name = AsciiName(opcode.After<EFI_IFR_VARSTORE_EFI>()),
                            .attributes = store.Attributes,
                            .varstore_id = store.VarStoreId,
                            .flags = {.efi_varstore = 1},
                            .size = store.Size};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<VariableIndex> FindSetupVariable(const EFI_GUID& vendor) {
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    const std::u16string_view name = NameOf(*record);
    if (record->vendor == vendor && (name == u"Setup" || name == u"setup")) return index;
  }
  return std::nullopt;
}

void KeepValueInMemory(FormsetEntry& entry, ControlRecord& control, MemorySlot earlier) {
  if (!entry.memory_variable) {
    entry.memory_variable = AppendVariableRecord(
        {.vendor = entry.id.guid, .flags = {.never_written = 1, .memory_only = 1}});
  }
  VariableRecord& memory = Tables().variables[*entry.memory_variable];
  memory.hii_handle = entry.hii_handle;
  control.variable = *entry.memory_variable;
  if (earlier.width == control.value_width) {
    control.value_offset = earlier.offset;
  } else if (memory.size + control.value_width <= UINT16_MAX) {
    control.value_offset = memory.size;
    memory.size += control.value_width;
  } else {
    control.value_width = 0;
    control.flags.read_only = true;
  }
}

void VarstoreMap::BindVarstore(IfrOpcode opcode) {
  const std::optional<VariableRecord> declared = ReadDeclaration(opcode);
  if (!declared) return;
  nodes_.push_back({*declared});
  if (!NameOf(*declared).empty()) nodes_.back().variable = Claim(*declared);
}

bool VarstoreMap::BindQuestion(ControlRecord& control) {
  const auto question = control.question.As<EFI_IFR_QUESTION_HEADER>();
  const auto node = std::find_if(nodes_.begin(), nodes_.end(), [&](const VarstoreMapNode& node) {
    return node.declared.varstore_id == question.VarStoreId;
  });
  if (question.VarStoreId == 0 || node == nodes_.end()) return false;
  const std::optional<VariableIndex> variable = VariableIndexForQuestion(*node, control);
  if (!variable) return false;

  // The engine's own variables are as long as the lists that they hold.
  const uint16_t offset = node->variable ? question.VarStoreInfo : 0;
  if (!IsEngineNvramIndex(*variable) && control.value_width != 0 &&
      offset + control.value_width > Tables().variables[*variable].size) {
    return false;
  }
  control.variable = *variable;
  control.value_offset = offset;
  return true;
}

VariableIndex VarstoreMap::Claim(const VariableRecord& declared) {
  VariableIndex index = 0;
  while (index < Tables().variables.size() && !MayTake(index, declared)) ++index;
  if (index == Tables().variables.size()) AppendVariableRecord(declared);

  VariableRecord& record = Tables().variables[index];
  record.hii_handle = entry_.hii_handle;
  record.flags.efi_varstore = declared.flags.efi_varstore;
  record.varstore_id = declared.varstore_id;
  record.name_id = declared.name_id;
  record.size = declared.size;
  if (record.attributes == 0) record.attributes = declared.attributes;
  entry_.variables.push_back(index);
  return index;
}

bool VarstoreMap::MayTake(VariableIndex index, const VariableRecord& declared) const {
  const VariableRecord& record = Tables().variables[index];
  if (record.vendor != declared.vendor || NameOf(record) != NameOf(declared) ||
      record.flags.name_value != declared.flags.name_value) {
    return false;
  }
  const bool own = record.hii_handle == entry_.hii_handle;
  const bool free = record.hii_handle == nullptr && record.size == declared.size;
  if (declared.flags.name_value) {
    return (own || free) &&
           std::count(entry_.variables.begin(), entry_.variables.end(), index) == 0;
  }
  return own || free || index == var::kSetup || IsNvramVariable(index, record);
}

std::optional<VariableIndex> VarstoreMap::VariableIndexForQuestion(const VarstoreMapNode& node,
                                                                   const ControlRecord& control) {
  if (node.variable) return node.variable;
  const EFI_STRING_ID name_id = control.question.As<EFI_IFR_QUESTION_HEADER>().VarStoreInfo;
  const std::u16string name = name_id != kNoString ? TextOf(entry_.hii_handle, name_id) : u"";
  if (name.empty() || control.value_width == 0 || control.value_width > UINT16_MAX) {
    return std::nullopt;
  }
  VariableRecord value = node.declared;
  value.name = ToRecordName(name);
  value.name_id = name_id;
  value.size = static_cast<uint16_t>(control.value_width);
  return Claim(value);
}

}  // namespace orvo
