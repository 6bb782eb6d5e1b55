// The values of questions in the variable cache, by variable, offset and width.
//
// A few variables are stored in another form than their questions use, and are converted here: the
// language, and the three orders, of which a question edits one position.
#pragma once

#include <optional>

#include "core/variables/variable_cache.h"

namespace orvo {

enum class ValueSource { kEdited, kDefaults };

// While there is no variable cache the standard defaults answer. After a failure the value is zero.
EFI_STATUS ReadCachedValue(VariableIndex index, size_t offset, MutableBytes value,
                           ValueSource source = ValueSource::kEdited);

template <Plain T>
std::optional<T> ReadCachedValue(VariableIndex index, size_t offset = 0) {
  T value{};
  if (Failed(ReadCachedValue(index, offset, WritableBytesOf(value)))) return std::nullopt;
  return value;
}

// Runs HOOK_VALUE_CHANGED and notes that there is something to save. A new language is stored at
// once. A value that cannot be converted changes nothing.
EFI_STATUS WriteCachedValue(VariableIndex index, size_t offset, ByteView value);

// Only the conversion and the write.
EFI_STATUS WriteConvertedValue(VariableIndex index, size_t offset, ByteView value);

}  // namespace orvo
