// A hash table of pictures, keyed by bytes.
#pragma once

#include <SkBitmap.h>

#include "platform/uefi/bytes.h"

namespace orvo {

class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(const ImageTable&) = delete;
  ImageTable& operator=(const ImageTable&) = delete;
  ~ImageTable();

  // A null bitmap when there is none.
  SkBitmap Find(ByteView key) const;

  // Replaces the picture that had the key.
  void Set(ByteView key, const SkBitmap& image);

 private:
  struct Entry;

  Entry* FindEntry(ByteView key) const;

  Entry* entries_ = nullptr;
};

}  // namespace orvo
