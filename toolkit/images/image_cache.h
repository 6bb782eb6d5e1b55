// Every picture that has been shown, decoded once. The bitmaps handed out share their pixels.
//
// A picture that cannot be had gives the placeholder, "file://invalid.png", and is tried again at
// the next request. Without that file the placeholder is a null bitmap, 0 x 0, which draws nothing.
#pragma once

#include <SkBitmap.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"
#include "toolkit/base/geometry.h"
#include "toolkit/images/image_reference.h"
#include "toolkit/images/image_table.h"

namespace orvo {

class CImageCache {
 public:
  static CImageCache& Instance();

  // An id names the same picture in every package.
  SkBitmap GetById(const ImageReference& image);
  // Decodes the picture ahead of its first showing. True when it had not been decoded nor tried.
  bool Preload(const ImageReference& image);
  SkBitmap GetByPath(std::string_view path);
  // Copies the 32-bit pixels, and replaces the picture that had the key.
  SkBitmap GetFromMemory(ByteView pixels, Size size, const EFI_GUID& key);

 private:
  template <typename Load>
  SkBitmap FindOrLoad(ImageTable& table, ByteView key, Load load);
  SkBitmap Placeholder();
  bool IsDecoded(const ImageReference& image) const;

  ImageTable by_path_;
  ImageTable by_id_;
  ImageTable by_guid_;
  std::optional<SkBitmap> placeholder_;
  std::vector<ImageReference> unavailable_;  // Of those loaded ahead.
};

// Null bitmaps on failure.
SkBitmap LoadFirmwareVolumeImage(const EFI_GUID& file);
SkBitmap LoadVendorImage(const EFI_GUID& package, Image id);

}  // namespace orvo
