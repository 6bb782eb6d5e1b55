// Edits the hour, the minute and the second of an EFI_TIME.
#pragma once

#include "toolkit/widgets/date_time_editor.h"

namespace orvo {

class CTimeEditor final : public CDateTimeEditor {
 public:
  explicit CTimeEditor(CViewNode& parent) : CDateTimeEditor(parent) {}

 private:
  void Step(EFI_TIME& time, size_t field, Direction direction) const override;
  std::u16string FieldText(const EFI_TIME& time, size_t field) const override;
};

}  // namespace orvo
