// The parts of the program that proves the runtime and the third-party libraries in the firmware.
#pragma once

#include <string_view>

namespace orvo::test {

// Logs "library_check: NAME: ok", or "FAILED".
void Report(std::string_view name, bool passed);

void CheckRuntime();
void CheckCompression();
void CheckCryptography();

// Leaves the picture that tests/vm/test_libraries.py judges on the screen.
void DrawScene();

}  // namespace orvo::test
