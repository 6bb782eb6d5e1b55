// The name of a picture.
#pragma once

#include "platform/protocols/gui_resources.h"
#include "resources/image.h"

namespace orvo {

struct ImageReference {
  EFI_GUID guid = kGuiImagePackage;  // The package; without an id, a file in a firmware volume.
  Image id = Image::kNone;

  // NOLINTNEXTLINE(google-explicit-constructor)
  constexpr ImageReference(Image id) : id(id) {}
  constexpr ImageReference(const EFI_GUID& guid, Image id) : guid(guid), id(id) {}

  static constexpr ImageReference File(const EFI_GUID& file) { return {file, Image::kNone}; }

  friend constexpr bool operator==(const ImageReference&, const ImageReference&) = default;
};

}  // namespace orvo
