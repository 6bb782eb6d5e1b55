// A number, typed in the base that its question asks for or stepped with + and -.
#pragma once

#include "core/strings/text_tools.h"
#include "forms/text_setup/controls/edit_control.h"

namespace orvo {

class NumericControl final : public EditControl {
 public:
  EFI_STATUS Initialize(const ControlRecord& record) override;
  EFI_STATUS Draw() override;

 private:
  EFI_STATUS HandleInput(const ActionData& action) override;
  std::u16string StoredText() const override;

  // Numbers are held widened to 64 bits, a signed one with its sign.
  uint64_t Widen(uint64_t stored) const;
  bool IsBelow(uint64_t first, uint64_t second) const;
  bool IsInRange(uint64_t number) const;
  uint64_t CurrentNumber() const;
  std::optional<uint64_t> TypedNumber() const;

  bool TakesCharacter(char16_t character) const;
  EFI_STATUS Step(bool up);
  EFI_STATUS CommitTyped();

  NumberSyntax syntax_ = NumberSyntax::kDecimal;
  uint64_t minimum_ = 0;
  uint64_t maximum_ = 0;
};

}  // namespace orvo
