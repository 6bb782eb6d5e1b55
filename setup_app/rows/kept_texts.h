// The texts that rows show from the packages, each read once: a prompt, a help, an option of a box,
// the second string of a text. A driver changes its strings only when it is called or a question of
// its is refreshed, and a package comes or goes only as the forms are parsed anew: so the texts are
// read again after either, or in another language.
#pragma once

#include <string>

#include "core/setup_data/records.h"

namespace orvo {

std::u16string KeptText(EFI_HII_HANDLE package, EFI_STRING_ID id);
std::u16string QuestionHelp(const ControlRecord& control);

// Reads the text ahead of its rows, unless it is kept. True when it had to be read.
bool ReadTextAhead(EFI_HII_HANDLE package, EFI_STRING_ID id);

// Counts the times the texts were let go, after which they are read again.
uint64_t KeptTextsRound();

// For forms that were parsed anew, whose packages may be new as well.
void ForgetKeptTexts();

}  // namespace orvo
