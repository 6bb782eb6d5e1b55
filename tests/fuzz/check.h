// What fuzzers share.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace orvo::test {

// A property that no input may break.
inline void Check(bool holds, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (holds) return;
  std::fprintf(stderr, "%s:%d: the check failed\n", file, line);
  std::abort();
}

}  // namespace orvo::test
