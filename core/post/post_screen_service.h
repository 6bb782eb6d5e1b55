// Publishes the post-screen and logo invalidation protocols.
#pragma once

#include "platform/protocols/post_screen.h"

namespace orvo {

// Both go on one new handle, which is returned. Only a failure of the first counts.
EFI_STATUS InstallPostScreenProtocols(EFI_HANDLE& handle);

// The engine's own members, for POST code, which never wants those of the graphical setup.
const PostScreenProtocol& OwnPostScreen();

}  // namespace orvo
