#include "setup_app/update/image_search.h"

namespace orvo {
namespace {

constexpr size_t kVolumeScanStep = 4096;

}  // namespace

// One level of the recursion, for as long as it lives.
class ImageSearch::Descent {
 public:
  explicit Descent(ImageSearch& search) : depth_(++search.depth_) {}
  ~Descent() { --depth_; }

  bool is_too_deep() const { return depth_ > kMaxDepth; }

 private:
  int& depth_;
};

std::optional<FirmwareFile> ImageSearch::FindFileInFirmwareVolumes(ByteView region,
                                                                   const EFI_GUID& name) {
  const Descent descent(*this);
  while (!region.empty() && !descent.is_too_deep()) {
    const std::optional<FirmwareVolume> volume = ParseFirmwareVolume(region);
    if (volume) {
      if (const auto file = FindFileAmong(volume->files, name)) return file;
    }
    region = Clip(region, volume ? volume->size : kVolumeScanStep);
  }
  return std::nullopt;
}

std::optional<FirmwareFile> ImageSearch::FindFileAmong(ByteView files, const EFI_GUID& name) {
  while (const std::optional<FirmwareFile> file = TakeFirmwareFile(files)) {
    if (file->name == name) return file;
    if (file->type != EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE) continue;
    const auto nested = FindSectionOfType(file->body, EFI_SECTION_FIRMWARE_VOLUME_IMAGE);
    if (!nested) continue;
    if (const auto found = FindFileInFirmwareVolumes(nested->body, name)) return found;
  }
  return std::nullopt;
}

std::optional<FirmwareSection> ImageSearch::FindSectionOfType(ByteView image, const EFI_GUID& file,
                                                              EFI_SECTION_TYPE type) {
  const std::optional<FirmwareFile> found = FindFileInFirmwareVolumes(image, file);
  if (!found || found->type == EFI_FV_FILETYPE_RAW || found->type == EFI_FV_FILETYPE_FFS_PAD) {
    return std::nullopt;
  }
  return FindSectionOfType(found->body, type);
}

std::optional<FirmwareSection> ImageSearch::FindSectionOfType(ByteView sections,
                                                              EFI_SECTION_TYPE type) {
  const Descent descent(*this);
  if (descent.is_too_deep()) return std::nullopt;
  while (const std::optional<FirmwareSection> section = TakeFirmwareSection(sections)) {
    if (section->type == type) return section;
    if (section->type == EFI_SECTION_GUID_DEFINED) {
      // One that opens has the last word.
      const std::optional<ByteView> inner = decoder_.OpenGuidDefined(*section);
      if (inner) return FindSectionOfType(*inner, type);
    } else if (section->type == EFI_SECTION_COMPRESSION) {
      if (const auto found = ExtractCompressedSection(*section, type)) return found;
    }
  }
  return std::nullopt;
}

std::optional<FirmwareSection> ImageSearch::ExtractCompressedSection(const FirmwareSection& section,
                                                                     EFI_SECTION_TYPE type) {
  const std::optional<ByteView> inner = decoder_.OpenCompressed(section);
  return inner ? FindSectionOfType(*inner, type) : std::nullopt;
}

}  // namespace orvo
