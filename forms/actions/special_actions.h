// What the special links of the board's forms do, as far as that is the same in every front end.
#pragma once

#include "core/setup_data/records.h"

namespace orvo {

// Chooses the drive, device group or driver that the link's form is to speak of. The repair of a
// controller may give the link another destination.
void SelectSpecialElement(ControlRecord& link, const SpecialControlRecord& special,
                          uint16_t element);

// The firmware file that the record names, or else the first of its paths that starts.
EFI_STATUS BootSpecialProgram(const SpecialControlRecord& special);

// Tells the control's driver of the question, with the address of the record as its value.
void NotifyDriver(const ControlRecord& control, EFI_QUESTION_ID question,
                  const SpecialControlRecord& special);

}  // namespace orvo
