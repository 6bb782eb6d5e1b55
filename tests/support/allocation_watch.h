// The largest block that the host's allocator gives while a call runs, whether through the fake
// pool or a standard container: to see that a size that comes from outside was refused or bounded
// before anything was sized from it.
#pragma once

#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstddef>

namespace orvo::test {

namespace allocation_watch {

inline bool watching = false;
inline size_t largest = 0;

inline void OnMalloc(const volatile void*, size_t size) {
  if (watching) largest = std::max(largest, size);
}
inline void OnFree(const volatile void*) {}

// The sanitizer takes only a few hooks, so this one is installed once.
inline void Install() {
  [[maybe_unused]] static const int installed =
      __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}

}  // namespace allocation_watch

template <typename Call>
size_t LargestAllocationDuring(Call&& call) {
  allocation_watch::Install();
  allocation_watch::largest = 0;
  allocation_watch::watching = true;
  call();
  allocation_watch::watching = false;
  return allocation_watch::largest;
}

}  // namespace orvo::test
