#include "forms/questions/option_lists.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/device_names.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "core/strings/shared_strings.h"

namespace orvo {
namespace {

void AddOption(ControlRecord& row, const std::u16string& text, uint64_t value) {
  row.options->push_back({SharedStringId(row.hii_handle, text), value});
}

EFI_STRING_ID GetBootOptionNameId(EFI_HII_HANDLE package, size_t index) {
  return SharedStringId(package, GetOptionDisplayName(BootOptions().records[index]));
}

EFI_STRING_ID GetDriverOptionNameId(EFI_HII_HANDLE package, size_t index) {
  return SharedStringId(package, GetOptionDisplayName(DriverOptions().records[index]));
}

void BuildOrderOptions(ControlRecord& row, const LoadOptionList& list,
                       EFI_STRING_ID (*name_id)(EFI_HII_HANDLE, size_t)) {
  row.options.emplace();
  for (size_t i = 0; i < list.records.size(); ++i) {
    const BootOptionRecord& option = list.records[i];
    if (!option.IsHidden()) row.options->push_back({name_id(row.hii_handle, i), option.number});
  }
  AddOption(row, TextOf(Text::kDisabled), list.spare_number);
}

void BuildDeletionOptions(ControlRecord& row, const LoadOptionList& list) {
  row.options.emplace();
  for (const IfrOpcode opcode : row.question.Scope()) {
    if (opcode.code() != EFI_IFR_ONE_OF_OPTION_OP) continue;
    const uint16_t value = ByteReader(opcode.After<EFI_IFR_ONE_OF_OPTION>()).U16();
    row.options->push_back({opcode.As<EFI_IFR_ONE_OF_OPTION>().Option, value});
  }
  for (const BootOptionRecord& option : list.records) {
    if (!option.IsHidden() && !option.IsLegacy()) AddOption(row, option.description, option.number);
  }
}

}  // namespace

void BuildLanguageOptions(ControlRecord& row) {
  row.options.emplace();
  for (const Language& language : Languages()) {
    AddOption(row, language.display_name, row.options->size());
  }
}

void BuildBootOrderOptions(ControlRecord& row) {
  BuildOrderOptions(row, BootOptions(), GetBootOptionNameId);
}
void BuildDriverOrderOptions(ControlRecord& row) {
  BuildOrderOptions(row, DriverOptions(), GetDriverOptionNameId);
}

void BuildBbsPriorityOptions(ControlRecord& row) {
  const BootOptionRecord* option = CurrentBbsOption();
  if (option == nullptr) return;
  row.value_offset += option->group_offset + LegacyDevOrderGroup::kHeaderSize;
  row.options.emplace();
  for (const LegacyDeviceEntry& device : option->devices) {
    AddOption(row, device.name, device.bbs_index);
  }
  AddOption(row, TextOf(Text::kDisabled), BootOptions().spare_number);
}

void BuildDeleteBootOptions(ControlRecord& row) { BuildDeletionOptions(row, BootOptions()); }
void BuildDeleteDriverOptions(ControlRecord& row) { BuildDeletionOptions(row, DriverOptions()); }

}  // namespace orvo
