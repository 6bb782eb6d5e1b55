// The engine's copy of every Boot#### and Driver#### option.
//
// A pointer to a record is good until the next enumeration or deletion.
#pragma once

#include <string>
#include <vector>

#include "core/variables/variable_index.h"
#include "platform/protocols/legacy_dev_order.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/load_option.h"

namespace orvo {

struct LegacyDeviceEntry {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BootOptionRecord : LoadOption {
  uint16_t number = 0;
  std::u16string variable_name;  // As it is stored, which may be in either case.
  bool names_its_drive = false;  // RenameBootOptions has added that to the description.

  // A legacy option stands for a group of devices.
  size_t group_offset = 0;                 // In LegacyDevOrder, stored and cached alike.
  std::vector<LegacyDeviceEntry> devices;  // In the order that the group had at POST.
  // LegacyDevOrder has no group for it: it has nothing to boot, and no place in the stored order,
  // though it stays listed.
  bool lacks_group = false;

  bool IsActive() const { return attributes & LOAD_OPTION_ACTIVE; }
  bool IsHidden() const { return attributes & LOAD_OPTION_HIDDEN; }
  bool IsLegacy() const { return path.view().front().kind == kBbsNode; }

  uint16_t BbsType() const { return ByteReader(path.view().front().data()).U16(); }
  VariableName Variable() const { return {variable_name.c_str(), EFI_GLOBAL_VARIABLE}; }

  const LegacyDeviceEntry* FindDevice(uint16_t bbs_index) const;

  // The option's group in a LegacyDevOrder value, if one of its type lies at its offset.
  std::optional<LegacyDevOrderGroup> GroupIn(ByteView dev_order) const;
};

// The variables that go with the options of one kind.
struct OptionVariables {
  std::u16string_view prefix;
  VariableName order;
  VariableIndex cached_order;
  VariableName count;
  VariableIndex cached_count;
};

struct LoadOptionList {
  struct Deleted {
    size_t position;
    BootOptionRecord record;
  };

  OptionVariables variables;
  std::vector<BootOptionRecord> records = {};  // In the variable store's order.
  std::vector<Deleted> deleted = {};           // By the user, since the last save.

  // The highest number that no option has. It marks disabled entries in the cached orders.
  uint16_t spare_number = UINT16_MAX;

  // False until all options have been read. An order made from less would lose the others.
  bool complete = false;

  const BootOptionRecord* Find(uint16_t number) const;
  BootOptionRecord* Find(uint16_t number);
  bool IsHidden(uint16_t number) const;
};

LoadOptionList& BootOptions();
LoadOptionList& DriverOptions();

inline const BootOptionRecord* FindBootOption(uint16_t number) {
  return BootOptions().Find(number);
}
inline const BootOptionRecord* FindDriverOption(uint16_t number) {
  return DriverOptions().Find(number);
}

// Puts the deleted options back where they were, for when the unsaved changes are dropped.
void RestoreDeletedOptions();

// The numbers in the stored BootOrder or DriverOrder.
std::vector<uint16_t> StoredOrder(const LoadOptionList& options);

// Both the hidden options and the others keep their order among themselves.
void SortHiddenOptionsLast(const LoadOptionList& options, std::vector<uint16_t>& order);

inline bool Holds(std::span<const uint16_t> order, uint16_t entry) {
  return std::find(order.begin(), order.end(), entry) != order.end();
}

}  // namespace orvo
