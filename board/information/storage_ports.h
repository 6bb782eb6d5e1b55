// The board's storage connectors, each with the drive that is plugged into it.
#pragma once

#include <string>

namespace orvo {

// Six SATA ports, then two M.2 sockets.
inline constexpr size_t kStoragePortCount = 8;

// Looks at the drives that are there now.
void BuildStoragePortItems();

// The connector's name and the drive, in their colours. Empty beyond the ports.
std::u16string GetStoragePortItem(size_t port);

}  // namespace orvo
