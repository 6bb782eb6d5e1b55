// A date or a time: three fields, chosen with Tab or Enter, and typed or stepped with + and -.
#pragma once

#include <array>

#include "forms/text_setup/controls/form_control.h"

namespace orvo {

class ClockControl : public ValueControl {
 public:
  EFI_STATUS SetFocus(bool focus) override;

 protected:
  struct Field {
    uint16_t lowest;
    uint16_t highest;
    size_t digits;
  };
  using Fields = std::array<Field, 3>;
  using Numbers = std::array<uint16_t, 3>;

  enum class Change { kIncrease, kDecrease, kTyped };

  ClockControl(const Fields& fields, char16_t separator) : fields_(fields), separator_(separator) {}

  virtual Numbers NumbersOf(const EFI_TIME& time) const = 0;

  // Puts the numbers into the time, after a change to the selected field. False if they make none.
  virtual bool Compose(Numbers numbers, Change change, EFI_TIME& time) const = 0;

  // What stands before the first field.
  virtual std::u16string Lead(const EFI_TIME&) const { return u"["; }

  size_t selected_ = 0;

 private:
  EFI_STATUS HandleInput(const ActionData& action) override;
  bool IsHitBy(const PointerRecord& click) const override;
  std::u16string ValueText() const override;
  void DrawRow() override;

  EFI_TIME ReadTime() const;
  std::u16string FieldText(const EFI_TIME& time, size_t field) const;
  std::u16string TextBefore(const EFI_TIME& time, size_t field) const;

  void TypeDigit(char16_t digit);
  EFI_STATUS CommitTyped();
  EFI_STATUS ChangeField(Change change, uint16_t typed = 0);

  Fields fields_;
  char16_t separator_;
  std::u16string typed_;  // Counts only during an edit.
};

class DateControl final : public ClockControl {
 public:
  DateControl();

  EFI_STATUS Draw() override;

 private:
  Numbers NumbersOf(const EFI_TIME& time) const override;
  bool Compose(Numbers numbers, Change change, EFI_TIME& time) const override;
  std::u16string Lead(const EFI_TIME& time) const override;
};

class TimeControl final : public ClockControl {
 public:
  TimeControl();

 private:
  Numbers NumbersOf(const EFI_TIME& time) const override;
  bool Compose(Numbers numbers, Change change, EFI_TIME& time) const override;
};

}  // namespace orvo
