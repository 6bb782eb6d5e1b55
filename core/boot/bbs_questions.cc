#include "core/boot/bbs_questions.h"

#include "core/boot/cached_orders.h"
#include "core/boot/order_edit.h"
#include "core/strings/hii_strings.h"
#include "core/variables/question_values.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct BbsSelection {
  std::optional<uint16_t> option_number;
};

ModuleState<BbsSelection> g_selection;

// The entry that a question edits.
struct EditedEntry {
  const BootOptionRecord& option;
  LegacyDevOrderGroup group;
  size_t place;
};

std::optional<EditedEntry> EntryAt(size_t offset) {
  const BootOptionRecord* option = CurrentBbsOption();
  if (option == nullptr) return std::nullopt;
  std::optional<LegacyDevOrderGroup> group = CachedGroup(*option);
  const size_t first = option->group_offset + LegacyDevOrderGroup::kHeaderSize;
  if (!group || offset < first) return std::nullopt;
  const size_t place = (offset - first) / sizeof(uint16_t);
  if (place >= group->entries.size()) return std::nullopt;
  return EditedEntry{*option, std::move(*group), place};
}

}  // namespace

const BootOptionRecord* VisibleLegacyOption(size_t place) {
  for (const BootOptionRecord& option : BootOptions().records) {
    if (option.IsLegacy() && !option.IsHidden() && place-- == 0) return &option;
  }
  return nullptr;
}

void SelectBbsOption(size_t place) {
  const BootOptionRecord* option = VisibleLegacyOption(place);
  if (option != nullptr) g_selection->option_number = option->number;
  StoreLegacyDeviceCount();
}

const BootOptionRecord* CurrentBbsOption() {
  const std::optional<uint16_t> number = g_selection->option_number;
  return number ? FindBootOption(*number) : nullptr;
}

void StoreLegacyDeviceCount() {
  const BootOptionRecord* option = CurrentBbsOption();
  if (option == nullptr) return;
  const auto count = static_cast<uint16_t>(option->devices.size());
  WriteCachedValue(var::kLegacyDeviceCount, 0, BytesOf(count));
}

std::optional<std::u16string> BbsPriorityText(const BootOptionRecord& option) {
  const std::optional<LegacyDevOrderGroup> group = CachedGroup(option);
  if (!group) return std::nullopt;
  if (IsDisabledEntry(group->entries.front())) return TextOf(Text::kDisabledInBbsOrder);
  const LegacyDeviceEntry* device = option.FindDevice(group->entries.front());
  return device != nullptr ? device->name : option.description;
}

std::optional<uint16_t> NextBbsPriorityEntry(size_t offset, Neighbour neighbour) {
  const std::optional<EditedEntry> edited = EntryAt(offset);
  if (!edited) return std::nullopt;
  const std::vector<uint16_t>& entries = edited->group.entries;
  const size_t place = edited->place;
  const size_t other = neighbour == Neighbour::kAbove ? place - 1 : place + 1;
  const bool moves = other < entries.size() && !IsDisabledEntry(entries[place]) &&
                     !IsDisabledEntry(entries[other]);
  return entries[moves ? other : place];
}

EFI_STATUS ApplyBbsPriorityValue(uint16_t choice, size_t offset, Buffer& dev_order) {
  const uint16_t marker = BootOptions().spare_number;
  std::optional<EditedEntry> edited = EntryAt(offset);
  if (!edited || (choice != marker && edited->option.FindDevice(choice) == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  std::vector<uint16_t>& entries = edited->group.entries;
  std::replace_if(entries.begin(), entries.end(), IsDisabledEntry, marker);
  EditOrder(entries, edited->place, choice, marker);

  dev_order = CopyCachedVariable(var::kLegacyDevOrder);
  CopyBytes(Clip(dev_order.bytes(), edited->option.group_offset), edited->group.Bytes());
  return dev_order ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace orvo
