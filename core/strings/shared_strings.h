// String ids for texts that are made at run time and shown again and again. A package never
// shrinks, so each text is added to it only once.
#pragma once

#include <string>

#include "platform/uefi/hii.h"

namespace orvo {

// A string with this text in every language; kNoString when none can be added. Others may have
// been given the same id, so nobody may change the string.
EFI_STRING_ID SharedStringId(EFI_HII_HANDLE package, const std::u16string& text);

}  // namespace orvo
