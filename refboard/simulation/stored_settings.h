// The settings that the board acts on at power-on, by the names that its forms give them.
#pragma once

#include "platform/uefi/variable.h"
#include "refboard/forms/board.forms.h"

namespace orvo::refboard {

// One variable of board_forms::variable, as it is stored.
class StoredSettings {
 public:
  explicit StoredSettings(size_t variable)
      : value_(ReadVariableAlloc(
            {board_forms::kVariables[variable].name, board_forms::kVariables[variable].guid})) {}

  // The field at one of board_forms::offset. The forms store 0 for "Auto", which gives `automatic`.
  int32_t U8(size_t offset, int32_t automatic = 0) const {
    return Read<uint8_t>(offset, automatic);
  }
  int32_t U16(size_t offset, int32_t automatic = 0) const {
    return Read<uint16_t>(offset, automatic);
  }

 private:
  template <typename Field>
  int32_t Read(size_t offset, int32_t automatic) const {
    const auto value = ByteReader(value_.view(), offset).Read<Field>();
    return value != 0 ? value : automatic;
  }

  Buffer value_;
};

}  // namespace orvo::refboard
