// What a download costs.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvo::test {

// Fetches the file in turns with the response reader and with a loop that only receives, from the
// server that was last reached on the first interface. Logs the time that each turn took.
bool Race(std::string_view host, std::string_view path);

}  // namespace orvo::test
