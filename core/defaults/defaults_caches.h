// Builds the standard and the manufacturing defaults cache: the stored values, then the forms'
// defaults over them, then the platform's defaults images over both.
#pragma once

#include "core/defaults/image_store.h"
#include "core/setup_data/records.h"
#include "core/variables/variable_cache.h"

namespace orvo {

// The caches, the default orders in them, and the copy of the stored language.
EFI_STATUS LoadDefaultBootOrders();
EFI_STATUS LoadDefaultsCaches();

// The language is stored as soon as it is chosen, so discarding the changes puts this copy back.
Buffer& StoredLanguageCopy();

// The passwords in the entry survive.
void ApplyDefaultsImage(VariableIndex index, const ImageStore& store, VariableCacheEntry& entry);

// The same stages for a formset that arrives later. The last gives the variable cache the defaults
// of a variable that has no stored value.
EFI_STATUS StartDefaultsFrom(VariableIndex index, ByteView stored);
void LoadPageControlDefaults(const PageRecord& page);
void CompleteFromDefaults(VariableIndex index);

}  // namespace orvo
