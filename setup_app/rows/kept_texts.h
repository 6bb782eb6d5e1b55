// The texts that rows show from the packages, each read once: a prompt, a help, an option of a box,
// the second string of a text. A call into a driver, or a refresh of a question of its, lets go of
// the texts of that driver's package, and a package comes or goes only as the forms are parsed
// anew: so those texts are read again after either, or in another language. A driver may also
// change a string by its own events, outside any call of ours: a shown tab's texts are therefore
// compared with the database's once more, a little at a time, after they were shown.
#pragma once

#include <string>

#include "core/setup_data/records.h"

namespace orvo {

std::u16string KeptText(EFI_HII_HANDLE package, EFI_STRING_ID id);
std::u16string QuestionHelp(const ControlRecord& control);

// Reads the text ahead of its rows, unless it is kept. True when it had to be read.
bool ReadTextAhead(EFI_HII_HANDLE package, EFI_STRING_ID id);

// Reads the text again and keeps it as the database holds it now. True when that is not the text
// that was kept, or none was.
bool ReadTextAgain(EFI_HII_HANDLE package, EFI_STRING_ID id);

// Counts the times all the texts were let go, after which they are read again.
uint64_t KeptTextsRound();

// For forms that were parsed anew, whose packages may be new as well.
void ForgetKeptTexts();

}  // namespace orvo
