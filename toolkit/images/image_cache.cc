#include "toolkit/images/image_cache.h"

#include <algorithm>

#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"
#include "toolkit/images/image_decoder.h"
#include "toolkit/render/drawing.h"

namespace orvo {
namespace {

constexpr std::string_view kPlaceholderPath = "file://invalid.png";

// The board keeps two sequences of frames, one behind the other.
constexpr uint16_t kFirstSequenceImage = 2385;
constexpr uint32_t kFramesInSequence = 30;
constexpr uint32_t kSequenceCount = 2;
constexpr uint32_t kSequenceKind = 28;

}  // namespace

template <typename Load>
SkBitmap CImageCache::FindOrLoad(ImageTable& table, ByteView key, Load load) {
  SkBitmap image = table.Find(key);
  if (!image.isNull()) return image;
  image = load();
  if (image.isNull()) return Placeholder();
  table.Set(key, image);
  return image;
}

SkBitmap CImageCache::Placeholder() {
  if (!placeholder_) placeholder_ = DecodeImageFile(kPlaceholderPath);
  return *placeholder_;
}

SkBitmap CImageCache::GetById(const ImageReference& image) {
  if (image.id != Image::kNone) {
    return FindOrLoad(by_id_, BytesOf(image.id),
                      [&image] { return LoadVendorImage(image.guid, image.id); });
  }
  if (image.guid == kGuiImagePackage) return {};
  return FindOrLoad(by_guid_, BytesOf(image.guid),
                    [&image] { return LoadFirmwareVolumeImage(image.guid); });
}

bool CImageCache::IsDecoded(const ImageReference& image) const {
  return image.id != Image::kNone ? !by_id_.Find(BytesOf(image.id)).isNull()
                                  : !by_guid_.Find(BytesOf(image.guid)).isNull();
}

bool CImageCache::Preload(const ImageReference& image) {
  if (IsDecoded(image) || std::ranges::count(unavailable_, image) != 0) return false;
  GetById(image);
  if (!IsDecoded(image)) unavailable_.push_back(image);
  return true;
}

SkBitmap CImageCache::GetByPath(std::string_view path) {
  return FindOrLoad(by_path_, ElementBytes(path), [path] { return DecodeImageFile(path); });
}

SkBitmap CImageCache::GetFromMemory(ByteView pixels, Size size, const EFI_GUID& key) {
  const SkBitmap image = pixels.empty() ? SkBitmap() : AllocateBitmap(size);
  if (image.isNull()) return Placeholder();
  const SkAutoLockPixels lock(image);
  CopyBytes({static_cast<uint8_t*>(image.getPixels()), image.getSize()}, pixels);
  by_guid_.Set(BytesOf(key), image);
  return image;
}

SkBitmap LoadFirmwareVolumeImage(const EFI_GUID& file) {
  Buffer data;
  return Failed(ReadFvFile(file, data)) ? SkBitmap() : DecodeImage(data.view());
}

SkBitmap LoadVendorImage(const EFI_GUID& package, Image id) {
  const auto* resources = LocateProtocol<ImageResourceProtocol>();
  if (resources == nullptr) return {};
  const auto number = static_cast<uint16_t>(id);
  const uint32_t frame = number - kFirstSequenceImage;
  const uint8_t* data = nullptr;
  size_t size = 0;
  const EFI_STATUS status =
      frame < kSequenceCount * kFramesInSequence
          ? resources->GetSequenceImage(&package, number, kSequenceKind, frame % kFramesInSequence,
                                        &data, &size)
          : resources->GetImage(&package, number, &data, &size);
  return status == EFI_SUCCESS && data != nullptr ? DecodeImage({data, size}) : SkBitmap();
}

}  // namespace orvo
