// Finds a file's section in a firmware image that nobody has vouched for yet: depth first, through
// nested volumes and encapsulating sections. What is damaged or too deep holds nothing.
#pragma once

#include "setup_app/update/section_decoder.h"

namespace orvo {

// What it finds lasts as long as the search and the image do.
class ImageSearch {
 public:
  static constexpr int kMaxDepth = 16;

  std::optional<FirmwareFile> FindFileInFirmwareVolumes(ByteView region, const EFI_GUID& name);

  // In the named file of an image, or in a run of sections.
  std::optional<FirmwareSection> FindSectionOfType(ByteView image, const EFI_GUID& file,
                                                   EFI_SECTION_TYPE type);
  std::optional<FirmwareSection> FindSectionOfType(ByteView sections, EFI_SECTION_TYPE type);

 private:
  class Descent;

  std::optional<FirmwareFile> FindFileAmong(ByteView files, const EFI_GUID& name);
  std::optional<FirmwareSection> ExtractCompressedSection(const FirmwareSection& section,
                                                          EFI_SECTION_TYPE type);

  SectionDecoder decoder_;
  int depth_ = 0;
};

}  // namespace orvo
