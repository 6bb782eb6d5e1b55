// Which control stands for a row of each type, and what becomes of the things that it reports.
#pragma once

#include <memory>

#include "core/text_ui/setup_control.h"

namespace orvo {

class ApplicationObject;

// Initialised and connected. Null for a type that the text mode does not show, and for a record
// that the control refuses.
std::unique_ptr<SetupControl> CreateControl(const ControlRecord& record,
                                            ApplicationObject& application);

}  // namespace orvo
