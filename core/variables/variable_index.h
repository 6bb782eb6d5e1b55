// Places in the variable list. The setup data lists the engine's own variables first, in a fixed
// order.
#pragma once

#include <cstdint>

namespace orvo {

using VariableIndex = uint32_t;

namespace var {

enum : VariableIndex {
  kSetup = 0,
  kLanguage = 1,       // Stored as its code; questions see an index into the language list.
  kPromptTimeout = 2,  // In seconds.
  kUserDefaults = 3,
  kDriverLinks = 4,  // Rows that other drivers add to the board's forms.
  kPasswords = 5,
  kDriveSecurity = 6,
  kBootOrder = 7,
  kLegacyDevOrder = 8,
  kDeleteBootOption = 9,
  kDeleteBootRows = 10,
  kBootOptionCount = 11,
  kBootEntryCount = 12,
  kLegacyGroupCount = 13,
  kLegacyDeviceCount = 15,  // Of the legacy group being edited.
  kDynamicPageCount = 18,
  kHealthControllerCount = 20,
  kDriverOptionCount = 22,
  kDriverOrder = 23,
  kDeleteDriverRows = 24,
  kDeleteDriverOption = 25,
};

}  // namespace var

// The places that the engine always keeps in NVRAM, whatever their varstore says.
constexpr bool IsEngineNvramIndex(VariableIndex index) {
  return (index >= 1 && index <= 15) || (index >= 22 && index <= 25) ||
         (index >= 47 && index <= 54);
}

// The places that hold counts and selections of the forms themselves. Writing one changes no
// setting.
constexpr bool IsBookkeepingIndex(VariableIndex index) {
  return index == var::kDriverLinks || (index >= 9 && index <= 15) ||
         (index >= 17 && index <= 20) || index == var::kDriverOptionCount ||
         (index >= 24 && index <= 30);
}

}  // namespace orvo
