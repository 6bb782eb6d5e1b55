// `BiosEventLog`: the changes of the last save, as terminated UTF-16 lines, one after the other.
// The first is a time stamp.
#pragma once

#include <string>
#include <vector>

#include "setup_app/gui_variables.h"

namespace orvo {

inline constexpr VariableName kChangeLogVariable{u"BiosEventLog", SETUP_GUI_VARIABLE_GUID};

// The lines under the time of now. Nothing without lines.
std::vector<std::u16string> ChangeLogText(std::vector<std::u16string> changes);

// Stores as many whole lines as a variable holds. Without lines the earlier log stays.
EFI_STATUS WriteChangeLog(std::span<const std::u16string> log);

// The operating system can write the variable, so the bytes may be anything.
std::vector<std::u16string> ParseChangeLog(ByteView stored);
std::vector<std::u16string> ReadChangeLog();

}  // namespace orvo
