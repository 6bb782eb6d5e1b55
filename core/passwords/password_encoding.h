// The form in which passwords are stored and compared.
#pragma once

#include <span>
#include <string_view>

#include "core/setup_data/records.h"
#include "platform/uefi/pool.h"

namespace orvo {

void UpcaseChars(std::span<char16_t> text);

// The default handler of HOOK_ENCODE_PASSWORD. It fills the field with a one-way digest of the text
// in it, whose case does not count. The first unit is never zero, which stands for no password,
// unless the encoding failed: then the field is all zeros.
void DefaultEncodePassword(std::span<char16_t> field);

void HookEncodePassword(std::span<char16_t> field);

// What to store for the password in a field of `size` bytes: all zeros for an empty one. Holds
// nothing when the pool is empty or the encoding fails.
Buffer DuplicateEncodedPassword(std::u16string_view password, size_t size);

// Whether a stored field holds the typed password: as its digest, or as its text in capitals, the
// form of records of old. An empty field holds none.
bool FieldHoldsPassword(ByteView stored, std::u16string_view typed);

// Whether the password question has a value in the variable cache.
bool PasswordControlHasValue(const ControlRecord& control);

}  // namespace orvo
