// Edits the day, the month and the year of an EFI_TIME. The day always stays within its month.
#pragma once

#include "toolkit/widgets/date_time_editor.h"

namespace orvo {

class CDateEditor final : public CDateTimeEditor {
 public:
  explicit CDateEditor(CViewNode& parent);

 private:
  void Correct(EFI_TIME& date) const override;
};

}  // namespace orvo
