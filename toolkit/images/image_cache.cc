#include "toolkit/images/image_cache.h"

#include <bit>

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

auto KeyOf(const EFI_GUID& guid) { return std::bit_cast<std::array<uint8_t, sizeof(guid)>>(guid); }

template <typename Table, typename Key>
auto PlaceOf(Table& table, const Key& key) {
  return std::partition_point(table.begin(), table.end(),
                              [&key](const auto& entry) { return entry.key < key; });
}

}  // namespace

template <typename Key, typename Load>
SkBitmap CImageCache::FindOrLoad(Table<Key>& table, const Key& key, Load load) {
  const auto place = PlaceOf(table, key);
  if (place != table.end() && place->key == key) return place->image;
  const SkBitmap image = load();
  return image.isNull() ? Placeholder() : table.insert(place, {key, image})->image;
}

SkBitmap CImageCache::Placeholder() {
  if (!placeholder_) placeholder_ = DecodeImageFile(kPlaceholderPath);
  return *placeholder_;
}

SkBitmap CImageCache::GetById(const ImageReference& image) {
  if (image.id != Image::kNone) {
    return FindOrLoad(by_id_, image.id, [&image] { return LoadVendorImage(image.guid, image.id); });
  }
  if (image.guid == kGuiImagePackage) return {};
  return FindOrLoad(by_guid_, KeyOf(image.guid),
                    [&image] { return LoadFirmwareVolumeImage(image.guid); });
}

SkBitmap CImageCache::GetByPath(std::string_view path) {
  return FindOrLoad(by_path_, std::string(path), [path] { return DecodeImageFile(path); });
}

SkBitmap CImageCache::GetFromMemory(ByteView pixels, Size size, const EFI_GUID& key) {
  const SkBitmap image = pixels.empty() ? SkBitmap() : AllocateBitmap(size);
  if (image.isNull()) return Placeholder();
  const SkAutoLockPixels lock(image);
  CopyBytes({static_cast<uint8_t*>(image.getPixels()), image.getSize()}, pixels);
  std::erase_if(by_guid_, [&key](const auto& entry) { return entry.key == KeyOf(key); });
  return FindOrLoad(by_guid_, KeyOf(key), [&image] { return image; });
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
