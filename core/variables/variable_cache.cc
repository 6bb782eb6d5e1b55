#include "core/variables/variable_cache.h"

#include "core/boot/cached_orders.h"
#include "core/engine/engine_state.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/question_values.h"
#include "core/variables/variable_storage.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<VariableCaches> g_caches;

size_t VariableCount() { return Tables().variables.size(); }

// The list grows when formsets arrive, and a cache follows it at its next use.
VariableCacheEntry* EntryOf(VariableCache& cache, VariableIndex index) {
  if (index >= VariableCount() || cache.empty()) return nullptr;
  if (index >= cache.size()) cache.resize(VariableCount());
  return &cache[index];
}

void RebuildSnapshot() {
  VariableCache stored(VariableCount());
  for (VariableIndex index = 0; index < stored.size(); ++index) {
    stored[index] = ReadVariableByIndex(index);
  }
  g_caches->snapshot = std::move(stored);
}

// The count follows the formsets as they come and go, and is never a change to be saved.
void RefreshDynamicPageCount(VariableCache& snapshot) {
  uint16_t count = 0;
  if (var::kDynamicPageCount < snapshot.size() && snapshot[var::kDynamicPageCount] &&
      !Failed(ReadCachedValue(var::kDynamicPageCount, 0, WritableBytesOf(count)))) {
    CopyBytes(snapshot[var::kDynamicPageCount].bytes(), BytesOf(count));
  }
}

// Copies the source's entries into the empty ones, but not into those that `is_barred` names. Only
// a copy that the pool refuses is a failure.
EFI_STATUS FillEmptyEntries(VariableCache& cache, const VariableCache& source,
                            bool (*is_barred)(VariableIndex) = nullptr) {
  EFI_STATUS status = EFI_SUCCESS;
  for (VariableIndex i = 0; i < std::min(cache.size(), source.size()); ++i) {
    if (cache[i] || !source[i] || (is_barred != nullptr && is_barred(i))) continue;
    cache[i] = Buffer::CopyOf(source[i].view());
    if (!cache[i]) status = EFI_OUT_OF_RESOURCES;
  }
  return status;
}

}  // namespace

VariableCaches& Caches() { return *g_caches; }

EFI_STATUS LoadVariableCache(const VariableCache* fallback) {
  if (!g_caches->edited.empty()) FreeVariableSnapshot();
  FreeVariableCache();
  RestoreDeletedOptions();
  if (VariableCount() == 0) return EFI_NOT_FOUND;

  VariableCache cache;
  if (const EFI_STATUS status = ReadVariableSnapshot(cache); Failed(status)) return status;
  // A variable that merely could not be read must not be saved with its defaults later. It stays
  // empty, and so out of every save.
  const EFI_STATUS status =
      fallback != nullptr ? FillEmptyEntries(cache, *fallback, IsInNvram) : EFI_SUCCESS;
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    MarkDisabledEntries(index, cache[index].bytes());
  }
  g_caches->edited = std::move(cache);
  return status;
}

void FreeVariableCache() { g_caches->edited = VariableCache(); }

EFI_STATUS ReadVariableSnapshot(VariableCache& copy) {
  VariableCache& snapshot = g_caches->snapshot;
  if (snapshot.size() != VariableCount() || Engine().PostState <= PostState::kEnteringSetup) {
    RebuildSnapshot();
  }
  RefreshDynamicPageCount(snapshot);
  copy = VariableCache(snapshot.size());
  return FillEmptyEntries(copy, snapshot);
}

void FreeVariableSnapshot() { g_caches->snapshot = VariableCache(); }

void ReloadVariable(VariableIndex index) {
  if (g_caches->edited.empty() && Failed(LoadVariableCache())) return;
  // Read first: a driver may call back into the caches while it answers.
  VariableCacheEntry stored;
  ReloadCacheEntry(stored, index);
  if (!stored) return;
  MarkDisabledEntries(index, stored.bytes());
  ReplaceCachedVariable(index, stored.view());
}

void ReloadCacheEntry(VariableCacheEntry& entry, VariableIndex index) {
  if (Buffer stored = ReadVariableByIndex(index)) entry = std::move(stored);
}

ByteView CachedBytes(VariableIndex index) {
  const VariableCacheEntry* entry = EntryOf(g_caches->edited, index);
  return entry != nullptr ? entry->view() : ByteView();
}

EFI_STATUS ReplaceCachedVariable(VariableIndex index, ByteView value) {
  VariableCacheEntry* entry = EntryOf(g_caches->edited, index);
  if (entry == nullptr) return EFI_INVALID_PARAMETER;
  // Board modules hold pointers into the cache, so the bytes stay where they are if they can.
  if (value.size() == entry->size()) {
    CopyBytes(entry->bytes(), value);
    return EFI_SUCCESS;
  }
  Buffer copy = Buffer::CopyOf(value);
  if (copy.size() != value.size()) return EFI_OUT_OF_RESOURCES;
  *entry = std::move(copy);
  return EFI_SUCCESS;
}

bool IsUnreadVariable(VariableIndex index) {
  const VariableCacheEntry* entry = EntryOf(g_caches->edited, index);
  return entry != nullptr && !*entry && IsInNvram(index);
}

Buffer CopyCachedVariable(VariableIndex index) { return Buffer::CopyOf(CachedBytes(index)); }

Buffer ReadVariableCachedFirst(VariableIndex index) {
  Buffer cached = CopyCachedVariable(index);
  return cached ? std::move(cached) : ReadVariableByIndex(index);
}

EFI_STATUS AccessVariableCache(CacheRead, VariableCache& cache, VariableIndex index, size_t offset,
                               MutableBytes value) {
  ZeroBytes(value);
  const VariableCacheEntry* entry = EntryOf(cache, index);
  if (entry == nullptr || value.empty()) return EFI_INVALID_PARAMETER;
  if (!*entry) {
    Buffer stored = ReadVariableByIndex(index);
    if (!stored || index >= cache.size()) return EFI_INVALID_PARAMETER;
    cache[index] = std::move(stored);
  }
  CopyBytes(value, Clip(cache[index].view(), offset));
  return EFI_SUCCESS;
}

EFI_STATUS AccessVariableCache(CacheWrite, VariableCache& cache, VariableIndex index, size_t offset,
                               ByteView value) {
  VariableCacheEntry* entry = EntryOf(cache, index);
  const size_t end = offset + value.size();
  if (entry == nullptr || value.empty() || end < offset) return EFI_INVALID_PARAMETER;
  // Made from zeros, the entry of a variable whose read failed would be saved over its stored
  // bytes. It is read again, or not written.
  if (!*entry && IsInNvram(index)) {
    Buffer stored = ReadVariableByIndex(index);
    if (!stored) return EFI_ACCESS_DENIED;
    *entry = std::move(stored);
  }
  if (end <= entry->size()) {
    CopyBytes(Clip(entry->bytes(), offset), value);
    return EFI_SUCCESS;
  }
  // A variable that does not exist yet is made whole, or a save would store only its start.
  const size_t declared = *entry ? 0 : Tables().variables[index].size;
  // The value may lie in the entry itself, so the old block goes last.
  Buffer grown = Buffer::Allocate(std::max(end, declared));
  if (!grown) return EFI_INVALID_PARAMETER;
  CopyBytes(grown.bytes(), entry->view());
  CopyBytes(Clip(grown.bytes(), offset), value);
  *entry = std::move(grown);
  return EFI_SUCCESS;
}

}  // namespace orvo
