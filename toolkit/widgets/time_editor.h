// Edits the hour, the minute and the second of an EFI_TIME.
#pragma once

#include "toolkit/widgets/date_time_editor.h"

namespace orvo {

class CTimeEditor final : public CDateTimeEditor {
 public:
  explicit CTimeEditor(CViewNode& parent);

 private:
  void Correct(EFI_TIME& time) const override;
};

}  // namespace orvo
