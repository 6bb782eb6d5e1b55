// For formats in which random bytes would never get far: the input is a list of changes to sound
// ones.
#pragma once

#include "platform/uefi/byte_reader.h"
#include "tests/support/text.h"

namespace orvo::test {

// How much to cut off the end, then offsets with a few bytes each.
inline Bytes Damage(ByteView sound, ByteView changes) {
  Bytes bytes = ToBytes(sound);
  ByteReader in(changes);
  const size_t cut = in.U16();
  while (!in.at_end()) {
    const size_t offset = in.U16() % bytes.size();
    CopyBytes(Clip(MutableBytes(bytes), offset), in.Take(in.U8() % 8));
  }
  return ToBytes(Clip(ByteView(bytes), 0, bytes.size() - cut % bytes.size()));
}

}  // namespace orvo::test
