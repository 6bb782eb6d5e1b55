// The system font. Its glyphs are not legible: each is its character's code as a pattern of bits,
// so different texts give different pictures. A space is blank, and East Asian characters are wide.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/hii.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeFont : public FakePart<FakeFont> {
 public:
  FakeFont();

  // Every text given to StringToImage, in UTF-8.
  const std::vector<std::string>& drawn() const { return drawn_; }

 private:
  EFI_STATUS StringToImage(uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO* info,
                           EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows,
                           size_t* row_count, size_t* columns);
  EFI_STATUS GetGlyph(char16_t character, const EFI_FONT_DISPLAY_INFO* info,
                      EFI_IMAGE_OUTPUT** image, size_t* baseline);

  EFI_HII_FONT_PROTOCOL protocol_ = {};
  std::vector<std::string> drawn_;
};

}  // namespace orvo::test
