#include "setup_app/update/image_search.h"

#include "platform/uefi/byte_writer.h"
#include "platform/uefi/decompress.h"
#include "resources/settings.h"
#include "tests/support/firmware_test.h"
#include "tests/support/update_images.h"

namespace orvo::test {
namespace {

const Bytes kProgram = {'M', 'Z'};
const Bytes kPe32 = SectionOf(EFI_SECTION_PE32, kProgram);
const Bytes kPe32InLzma = {0x5D, 0,    0,    0x80, 0,    6,    0,    0,    0,    0,
                           0,    0,    0,    0,    0x03, 0,    0x32, 0x5F, 0x07, 0x4E,
                           0x32, 0x34, 0x6B, 0xFF, 0xFF, 0xDC, 0x05, 0,    0};

constexpr EFI_GUID kOther = Guid("11111111-2222-3333-4444-555555555555");
constexpr size_t kVolumeLength = 32;
constexpr size_t kFirstFile = 72;
constexpr size_t kFirstSection = kFirstFile + 24;

template <typename Value>
Bytes Patched(Bytes bytes, size_t offset, Value value) {
  CopyBytes(Clip(MutableBytes(bytes), offset), BytesOf(value));
  return bytes;
}

Bytes Compressed(uint8_t type, ByteView data) {
  return SectionOf(EFI_SECTION_COMPRESSION, ByteWriter().U32(0).U8(type).Append(data).bytes());
}

Bytes GuidDefined(const EFI_GUID& definition, ByteView data) {
  return SectionOf(EFI_SECTION_GUID_DEFINED,
                   ByteWriter().Write(definition).U16(24).U16(1).Append(data).bytes());
}

Bytes Nested(Bytes volume, int levels) {
  for (int level = 0; level < levels; ++level) {
    const Bytes section = Compressed(0, SectionOf(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume));
    volume = VolumeOf({FileOf(kOther, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE, {section})});
  }
  return volume;
}

EFI_STATUS EFIAPI Extract(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section,
                          void** output, size_t* size, uint32_t*) {
  const auto* bytes = static_cast<const uint8_t*>(section);
  *size = bytes[0] - 24;
  *output = Firmware().pool.Give({bytes + 24, *size});
  return EFI_SUCCESS;
}

class ImageSearchTest : public FirmwareTest {
 protected:
  ImageSearchTest() {
    firmware.protocols.Provide(&decompress);
    firmware.protocols.Provide(kExtractable, &extractor);
    firmware.protocols.Provide(kOther, &extractor);
  }

  static bool HoldsProgram(const Bytes& image) {
    ImageSearch search;
    const auto found = search.FindSectionOfType(image, UPDATER_DRIVER_FILE_GUID, EFI_SECTION_PE32);
    EXPECT_TRUE(!found || SameBytes(found->body, kProgram));
    return found.has_value();
  }

  static constexpr const EFI_GUID& kExtractable = settings::kExtractableSections[0];
  const Bytes plain = UpdaterVolume({kPe32});
  EFI_DECOMPRESS_PROTOCOL decompress = {};
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL extractor = {Extract};
};

TEST_F(ImageSearchTest, FindsTheProgramWhereverItMayLie) {
  const Bytes large_section = ByteWriter().U32(0x10FFFFFF).U32(10).Append(kProgram).Take();
  ByteWriter large_file;
  large_file.Write(UPDATER_DRIVER_FILE_GUID).U32(0x01070000).U32(0xF8000000).U64(38).Append(kPe32);
  const Bytes extension = ByteWriter().Write(kOther).U32(21).U8(0).Take();
  const Bytes file(plain.begin() + kFirstFile, plain.end());

  const std::pair<const char*, Bytes> images[] = {
      {"second volume", Joined({Bytes(8192), VolumeOf({}), Bytes(4096), plain})},
      {"extended header", Patched(VolumeOf({extension, file}), 52, uint16_t{kFirstFile})},
      {"nested", Nested(plain, 4)},
      {"large section", UpdaterVolume({large_section})},
      {"large file", VolumeOf({large_file.Take()})},
      {"LZMA", UpdaterVolume({Compressed(2, kPe32InLzma)})},
      {"huge dictionary", UpdaterVolume({Compressed(9, Patched(kPe32InLzma, 1, 0xFFFFFFFF))})},
      {"after a bad section", UpdaterVolume({Compressed(2, Bytes(13)), kPe32})},
      {"extracted", UpdaterVolume({GuidDefined(kExtractable, kPe32)})},
  };
  for (const auto& [name, image] : images) EXPECT_TRUE(HoldsProgram(image)) << name;
}

TEST_F(ImageSearchTest, TrustsNoField) {
  const Bytes other_file = FileOf(kOther, EFI_FV_FILETYPE_RAW, {});
  const Bytes raw = SectionOf(EFI_SECTION_RAW, {});
  const Bytes bomb = Compressed(2, Patched(kPe32InLzma, 5, 0xFFFFFFF0));

  const std::pair<const char*, Bytes> images[] = {
      {"off the grid", Joined({Bytes(2048), plain})},
      {"cut short", Bytes(plain.begin(), plain.end() - 1)},
      {"volume of no length", Patched(plain, kVolumeLength, uint64_t{0})},
      {"volume that wraps", Patched(plain, kVolumeLength, ~uint64_t{0})},
      {"extension outside", Patched(plain, 52, uint16_t{0xFFF0})},
      {"file of no length", VolumeOf({Patched(other_file, 20, uint16_t{0})})},
      {"file beyond its volume", Patched(plain, kFirstFile + 20, uint16_t{31})},
      {"erased file", Patched(plain, kFirstFile + 23, uint8_t{0xFF})},
      {"raw file", Patched(plain, kFirstFile + 18, EFI_FV_FILETYPE_RAW)},
      {"section of no length", UpdaterVolume({Patched(raw, 0, uint8_t{0}), kPe32})},
      {"section beyond its file", Patched(plain, kFirstSection, uint8_t{7})},
      {"padding", UpdaterVolume({Bytes(4, 0xFF), Bytes{8, 0, 0, 0}, kPe32})},
      {"too deep", Nested(plain, ImageSearch::kMaxDepth)},
      {"too large", UpdaterVolume({bomb})},
      {"LZMA cut short", UpdaterVolume({Compressed(2, ByteView(kPe32InLzma).first(17))})},
      {"not an extractor", UpdaterVolume({GuidDefined(kOther, kPe32)})},
      {"extracted in vain", UpdaterVolume({GuidDefined(kExtractable, raw), kPe32})},
  };
  for (const auto& [name, image] : images) EXPECT_FALSE(HoldsProgram(image)) << name;
  EXPECT_LT(firmware.pool.largest_request(), 4096);
}

TEST_F(ImageSearchTest, ManySmallSectionsUseUpTheAllowanceToo) {
  std::vector<Bytes> sections(5000, Compressed(2, Bytes(13)));
  sections.push_back(Compressed(2, kPe32InLzma));
  EXPECT_FALSE(HoldsProgram(UpdaterVolume(sections)));
}

}  // namespace
}  // namespace orvo::test
