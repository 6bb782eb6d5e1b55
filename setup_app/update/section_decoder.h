// Opens the encapsulating sections of an update image, within a limit on all that they decode to.
#pragma once

#include <vector>

#include "platform/uefi/firmware_file.h"

namespace orvo {

struct EFI_DECOMPRESS_PROTOCOL;

// What it returns is a run of sections, which lasts as long as the decoder and the image do.
class SectionDecoder {
 public:
  static constexpr size_t kDecodedSizeLimit = 96 << 20;

  std::optional<ByteView> OpenCompressed(const FirmwareSection& section);
  std::optional<ByteView> OpenGuidDefined(const FirmwareSection& section);

 private:
  Buffer DecodeStandard(EFI_DECOMPRESS_PROTOCOL& protocol, ByteView data);
  Buffer DecodeLzma(ByteView data);

  // False, for good, once the limit is reached.
  bool Spend(size_t size);
  Buffer Allocate(size_t size);
  std::optional<ByteView> Keep(Buffer decoded);

  size_t allowance_ = kDecodedSizeLimit;
  std::vector<Buffer> decoded_;
};

}  // namespace orvo
