#include "toolkit/images/image_table.h"

#include <utility>
#include <vector>

#include "platform/runtime/image.h"

// The macros mark their fall-throughs with comments, which clang does not read.
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"

#define uthash_fatal(reason) ::orvo::Halt(reason)
#include <uthash.h>

namespace orvo {

struct ImageTable::Entry {
  std::vector<uint8_t> key;
  SkBitmap image;
  UT_hash_handle hh;  // The name that uthash looks for.
};

ImageTable::~ImageTable() {
  Entry* entry = entries_;
  HASH_CLEAR(hh, entries_);
  while (entry != nullptr) delete std::exchange(entry, static_cast<Entry*>(entry->hh.next));
}

ImageTable::Entry* ImageTable::FindEntry(ByteView key) const {
  Entry* found = nullptr;
  if (!key.empty()) HASH_FIND(hh, entries_, key.data(), key.size(), found);
  return found;
}

SkBitmap ImageTable::Find(ByteView key) const {
  const Entry* entry = FindEntry(key);
  return entry != nullptr ? entry->image : SkBitmap();
}

void ImageTable::Set(ByteView key, const SkBitmap& image) {
  if (Entry* known = FindEntry(key)) {
    known->image = image;
  } else if (!key.empty()) {
    auto* entry = new Entry{{key.begin(), key.end()}, image};
    HASH_ADD_KEYPTR(hh, entries_, entry->key.data(), entry->key.size(), entry);
  }
}

}  // namespace orvo
