#include "toolkit/widgets/looks.h"

namespace orvo {

void LookImage::Set(const ImageReference& image) {
  if (image.id != Image::kNone || image.guid == kGuiImagePackage) {
    in_package_ = image;
  } else {
    file_ = image.guid;
  }
}

void LookImage::Read(PropertyList list, const ImageProperty& property) {
  const EFI_GUID* file = list.Find(property.file).value_or(nullptr);
  file_ = file != nullptr ? std::optional(*file) : std::nullopt;
  if (const EFI_GUID* package = list.Find(property.package).value_or(nullptr)) {
    in_package_.guid = *package;
  }
  list.Read(property.id, in_package_.id);
}

std::optional<ImageReference> LookImage::Get() const {
  if (file_) return ImageReference::File(*file_);
  return in_package_.id != Image::kNone ? std::optional(in_package_) : std::nullopt;
}

}  // namespace orvo
