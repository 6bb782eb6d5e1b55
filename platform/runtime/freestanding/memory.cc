// Copying and filling memory. `rep movsb` would be shorter, but an emulator runs it a byte at a
// time, twelve times slower than these loops.
#include <cstdint>
#include <cstring>

namespace {

struct [[gnu::may_alias]] Chunk {
  uint64_t words[2];
};

template <typename Unit>
Unit Load(const uint8_t* from) {
  Unit unit;
  __builtin_memcpy(&unit, from, sizeof(unit));
  return unit;
}

template <typename Unit>
void Store(uint8_t* to, Unit unit) {
  __builtin_memcpy(to, &unit, sizeof(unit));
}

// Moves one to two units' worth of bytes as a head and a tail that may overlap.
template <typename Unit>
void MoveEnds(uint8_t* to, const uint8_t* from, size_t size) {
  const auto head = Load<Unit>(from);
  const auto tail = Load<Unit>(from + size - sizeof(Unit));
  Store(to, head);
  Store(to + size - sizeof(Unit), tail);
}

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, size_t size) noexcept {
  auto* to = static_cast<uint8_t*>(destination);
  const auto* from = static_cast<const uint8_t*>(source);
  if (size >= sizeof(Chunk)) {
    // The loops leave a ragged end, whose bytes are read before either can overwrite them.
    const auto head = Load<Chunk>(from);
    const auto tail = Load<Chunk>(from + size - sizeof(Chunk));
    if (reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) >= size) {
#pragma GCC unroll 8
      for (size_t at = 0; at < size - sizeof(Chunk); at += sizeof(Chunk)) {
        Store(to + at, Load<Chunk>(from + at));
      }
    } else {
#pragma GCC unroll 8
      for (size_t end = size; end > sizeof(Chunk); end -= sizeof(Chunk)) {
        Store(to + end - sizeof(Chunk), Load<Chunk>(from + end - sizeof(Chunk)));
      }
    }
    Store(to, head);
    Store(to + size - sizeof(Chunk), tail);
  } else if (size >= sizeof(uint64_t)) {
    MoveEnds<uint64_t>(to, from, size);
  } else if (size >= sizeof(uint32_t)) {
    MoveEnds<uint32_t>(to, from, size);
  } else if (size >= sizeof(uint16_t)) {
    MoveEnds<uint16_t>(to, from, size);
  } else if (size != 0) {
    *to = *from;
  }
  return destination;
}

[[gnu::alias("memmove")]] void* memcpy(void* destination, const void* source, size_t size) noexcept;

void* memset(void* destination, int value, size_t size) noexcept {
  auto* to = static_cast<uint8_t*>(destination);
  const auto byte = static_cast<uint8_t>(value);
  if (size < sizeof(Chunk)) {
    for (size_t at = 0; at < size; ++at) to[at] = byte;
    return destination;
  }
  const uint64_t word = byte * (UINT64_MAX / UINT8_MAX);
  const Chunk chunk = {word, word};
#pragma GCC unroll 8
  for (size_t at = 0; at < size - sizeof(Chunk); at += sizeof(Chunk)) Store(to + at, chunk);
  Store(to + size - sizeof(Chunk), chunk);
  return destination;
}

}  // extern "C"
