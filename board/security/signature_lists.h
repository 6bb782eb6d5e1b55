// Checks a secure-boot key store, and tells how it stands to its factory default.
#pragma once

#include <optional>
#include <string_view>

#include "platform/protocols/security_state.h"

namespace orvo {

// The count of signatures; nothing unless the bytes are whole lists of known types and no more.
std::optional<size_t> ValidateSignatureLists(ByteView store);

// The digests are in lower-case hexadecimal. Nothing for a store that is not valid.
std::optional<KeyStoreState> ClassifyKeyStore(ByteView store, ByteView factory_default,
                                              std::span<const std::u16string_view> known_digests);

}  // namespace orvo
