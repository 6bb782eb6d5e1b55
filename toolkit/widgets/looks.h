// The five looks that a control has, and the pictures that properties give them.
#pragma once

#include <memory>

#include "toolkit/images/image_reference.h"
#include "toolkit/widgets/property_list.h"

namespace orvo {

enum class Look : uint8_t { kNormal, kFocused, kDisabled, kHover, kHoverFocused };

inline constexpr std::array kEveryLook = {Look::kNormal, Look::kFocused, Look::kDisabled,
                                          Look::kHover, Look::kHoverFocused};

template <typename T>
struct PerLook {
  T normal{};
  T focused{};
  T disabled{};
  T hover{};
  T hover_focused{};

  constexpr const T& operator[](Look look) const { return this->*MemberOf(look); }
  constexpr T& operator[](Look look) { return this->*MemberOf(look); }

 private:
  static constexpr T PerLook::*MemberOf(Look look) {
    constexpr std::array kMembers = {&PerLook::normal, &PerLook::focused, &PerLook::disabled,
                                     &PerLook::hover, &PerLook::hover_focused};
    return kMembers[static_cast<size_t>(look)];
  }
};

// The properties that name one picture: by its id in a package, or as a file in a firmware volume.
struct ImageProperty {
  Property<Image> id;
  Property<const EFI_GUID*> package;
  Property<const EFI_GUID*> file;

  constexpr PropertyRecord operator()(Image image) const { return id(image); }
};

// A picture that a control may have been given.
class LookImage {
 public:
  LookImage() = default;
  // NOLINTNEXTLINE(google-explicit-constructor)
  LookImage(const ImageReference& image) { Set(image); }

  void Set(const ImageReference& image);
  // Takes what the list says of it. A file that an earlier list gave is forgotten.
  void Read(PropertyList list, const ImageProperty& property);

  // The file if there is one, else the picture of the id if there is one.
  std::optional<ImageReference> Get() const;
  explicit operator bool() const { return Get().has_value(); }

  // Another picture from the same package.
  ImageReference WithId(Image id) const { return {in_package_.guid, id}; }
  Image id() const { return in_package_.id; }

 private:
  std::optional<EFI_GUID> file_;
  ImageReference in_package_ = Image::kNone;
};

// The pictures of the five looks. Most controls have none, so the table is made when one is first
// given, and until then every look reads as a `LookImage` that was given nothing.
class LookImages {
 public:
  LookImages() = default;
  LookImages(const LookImages& other) { *this = other; }
  LookImages& operator=(const LookImages& other);
  LookImages& operator=(const PerLook<LookImage>& images);

  const LookImage& operator[](Look look) const;
  // To change a look's picture, which makes the table.
  LookImage& Edit(Look look);
  // `LookImage::Read` for the look.
  void Read(Look look, PropertyList list, const ImageProperty& property);

 private:
  std::unique_ptr<PerLook<LookImage>> table_;
};

}  // namespace orvo
