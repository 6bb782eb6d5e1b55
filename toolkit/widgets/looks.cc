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

LookImages& LookImages::operator=(const LookImages& other) {
  if (this == &other) return *this;
  if (!other.table_) {
    table_.reset();
    return *this;
  }
  return *this = *other.table_;
}

LookImages& LookImages::operator=(const PerLook<LookImage>& images) {
  if (table_) {
    *table_ = images;
  } else {
    table_ = std::make_unique<PerLook<LookImage>>(images);
  }
  return *this;
}

const LookImage& LookImages::operator[](Look look) const {
  static const LookImage kNothingGiven;
  return table_ ? (*table_)[look] : kNothingGiven;
}

LookImage& LookImages::Edit(Look look) {
  if (!table_) table_ = std::make_unique<PerLook<LookImage>>();
  return (*table_)[look];
}

void LookImages::Read(Look look, PropertyList list, const ImageProperty& property) {
  // A list that names none of the picture's properties leaves a look that was given nothing as
  // it is.
  const bool named =
      list.Find(property.id) || list.Find(property.package) || list.Find(property.file);
  if (table_ || named) Edit(look).Read(list, property);
}

std::optional<ImageReference> LookImage::Get() const {
  if (file_) return ImageReference::File(*file_);
  return in_package_.id != Image::kNone ? std::optional(in_package_) : std::nullopt;
}

}  // namespace orvo
