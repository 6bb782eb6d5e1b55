/*
 * Tries the language runtime under the program: constructors of globals, memory functions, heap
 * and maths. CheckRuntime logs one line for each area, and the heap line joins three checks,
 * stopping at the first that fails.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>

#include "tests/programs/library_check/checks.h"

namespace orvo::test {
namespace {

// Too long for a string's inner buffer, so its constructor needs a working heap before ImageMain
// starts.
const std::string kConstructed(100, 'c');

// Hides a value from the optimiser, which would otherwise work the checks out by itself.
template <typename T>
T Opaque(T value) {
  volatile T copy = value;
  return copy;
}

// Every size and overlap up to a few of the widest steps, against a byte-by-byte model.
bool MovesAndFillsExactly() {
  constexpr size_t kFrom = 40;
  std::array<uint8_t, 256> original;
  std::iota(original.begin(), original.end(), 0);
  for (size_t size = 0; size <= 170; ++size) {
    // Targets from 0 to 80 lie before, on and after the source at 40. The last byte written is at
    // most 249, so overruns still show within the array.
    for (size_t to = 0; to <= 2 * kFrom; ++to) {
      auto moved = original;
      auto filled = original;
      Opaque (&memmove)(&moved[to], &moved[kFrom], size);
      Opaque (&memset)(&filled[to], 0xA5, size);
      for (size_t i = 0; i < original.size(); ++i) {
        const bool inside = i >= to && i < to + size;
        // With size 10 and target 45, byte 47 must hold 40 + 47 - 45 = 42.
        if (moved[i] != (inside ? kFrom + i - to : i)) return false;
        if (filled[i] != (inside ? 0xA5 : i)) return false;
      }
    }
  }
  return true;
}

bool NewGivesAlignedZeros() {
  for (size_t size = 1; size < 300; ++size) {
    // Leaves a freed block full of 0xFF for new to reuse, so zeros cannot come from untouched
    // memory alone.
    free(Opaque(&memset)(malloc(size), 0xFF, size));
    auto* bytes = static_cast<uint8_t*>(Opaque(operator new(size)));
    const bool sound = reinterpret_cast<uintptr_t>(bytes) % 16 == 0 &&
                       std::all_of(bytes, bytes + size, [](uint8_t byte) { return byte == 0; });
    operator delete(bytes);
    if (!sound) return false;
  }
  return true;
}

bool RefusesHugeBlocks() {
  const size_t huge = Opaque(size_t{1} << 40);
  return Opaque(malloc(huge)) == nullptr && Opaque(malloc(Opaque(SIZE_MAX))) == nullptr &&
         Opaque(calloc(huge, huge)) == nullptr &&
         Opaque(operator new(huge, std::nothrow)) == nullptr;
}

bool ReallocKeepsBytes() {
  auto* text = static_cast<char*>(Opaque(&realloc)(Opaque(&strdup)("kept"), 5000));
  const bool kept = std::string_view(text) == "kept";
  free(text);
  return kept;
}

bool ComputesMaths() {
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
  // lround takes halves away from zero, so -2.5 gives -3, where rounding to even would give -2.
  return near(std::pow(Opaque(2.0), 0.25), 1.189207115) &&
         near(std::sin(Opaque(1.0F)), 0.841470985) &&
         near(std::atan2(Opaque(1.0), -1.0), 2.356194490) && std::lround(Opaque(-2.5)) == -3;
}

}  // namespace

void CheckRuntime() {
  Report("constructors", *Opaque(&kConstructed) == std::string(100, 'c'));
  Report("memory", MovesAndFillsExactly());
  Report("heap", NewGivesAlignedZeros() && RefusesHugeBlocks() && ReallocKeepsBytes());
  Report("maths", ComputesMaths());
}

}  // namespace orvo::test
