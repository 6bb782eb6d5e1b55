// The variable cache, where every setting that the user edits lives until it is saved, and the
// caches of the same shape beside it.
//
// In the cached boot, driver and legacy device orders the spare option number stands in for each
// entry that is disabled. These marks never reach storage.
#pragma once

#include <vector>

#include "core/variables/variable_index.h"
#include "platform/uefi/pool.h"

namespace orvo {

// A whole variable; empty when it does not exist. Board modules see it as a pointer and a size.
using VariableCacheEntry = Buffer;
static_assert(sizeof(VariableCacheEntry) == 16);

// One entry for each place of the variable list. A cache without entries is not loaded.
using VariableCache = std::vector<VariableCacheEntry>;

struct VariableCaches {
  VariableCache edited;
  VariableCache standard_defaults;
  VariableCache manufacturing_defaults;
  VariableCache snapshot;  // The values as stored.
};

VariableCaches& Caches();

// Fills the variable cache from storage; variables that do not exist come from the fallback.
EFI_STATUS LoadVariableCache(const VariableCache* fallback = nullptr);
void FreeVariableCache();

// A copy of the stored values. Once setup runs they are read only when the snapshot was freed or
// the variable list has changed.
EFI_STATUS ReadVariableSnapshot(VariableCache& copy);
void FreeVariableSnapshot();

// Reads one variable anew. An entry whose variable does not exist stays as it is.
void ReloadVariable(VariableIndex index);
void ReloadCacheEntry(VariableCacheEntry& entry, VariableIndex index);

// The variable cache's own bytes, good until the entry is next written or reloaded.
ByteView CachedBytes(VariableIndex index);

// Gives the entry a whole new value, which may be empty.
EFI_STATUS ReplaceCachedVariable(VariableIndex index, ByteView value);

// NVRAM holds the variable, but the cache could not read it. Nothing writes it until a read
// succeeds.
bool IsUnreadVariable(VariableIndex index);

Buffer CopyCachedVariable(VariableIndex index);

// A copy of the cached value, or without one the stored value.
Buffer ReadVariableCachedFirst(VariableIndex index);

inline constexpr struct CacheRead {
} kRead;
inline constexpr struct CacheWrite {
} kWrite;

// Raw access to any cache. Bytes beyond the entry read as zeros, and a write makes it grow.
EFI_STATUS AccessVariableCache(CacheRead, VariableCache& cache, VariableIndex index, size_t offset,
                               MutableBytes value);
EFI_STATUS AccessVariableCache(CacheWrite, VariableCache& cache, VariableIndex index, size_t offset,
                               ByteView value);

}  // namespace orvo
