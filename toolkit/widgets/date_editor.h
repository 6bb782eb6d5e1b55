// Edits the day, the month and the year of an EFI_TIME. The day always stays within its month.
#pragma once

#include "toolkit/widgets/date_time_editor.h"

namespace orvo {

class CDateEditor final : public CDateTimeEditor {
 public:
  explicit CDateEditor(CViewNode& parent);

 private:
  void Step(EFI_TIME& date, size_t field, Direction direction) const override;
  std::u16string FieldText(const EFI_TIME& date, size_t field) const override;
};

}  // namespace orvo
