// Puts the setup driver on the fake firmware as a board would, with the strings and the setup data
// that the build made.
#pragma once

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo::test {

// The reference board's.
ByteView BoardSetupData();

// Gives the driver's image its strings, and its file the setup data; none if that is empty.
void PrepareDriver(ByteView setup_data = BoardSetupData());

// The same, and then runs the driver's own main, which connects every layer. Seed the variables
// first.
EFI_STATUS StartEngine(ByteView setup_data = BoardSetupData());

// For code that shows a few words, and is tested without the driver around it.
void RegisterDriverStrings();

}  // namespace orvo::test
