/*
 * Builds update files from the inside out: sections are joined into a file, files into a volume,
 * and the volume goes behind a capsule header. Each header holds the size of what follows it, so
 * the body is finished first.
 */
#include "tests/support/update_images.h"

#include "platform/protocols/update_capsule.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/hob.h"

namespace orvo::test {

Bytes Joined(const std::vector<Bytes>& parts, size_t alignment) {
  ByteWriter out;
  // The unsigned negation gives the gap to the next multiple, for alignments that are powers of
  // two: 13 bytes at 4 get 3 zeros. None follow the last part.
  for (const Bytes& part : parts) out.Zeros(-out.size() % alignment).Append(part);
  return out.Take();
}

Bytes SectionOf(EFI_SECTION_TYPE type, ByteView body) {
  // The type takes the top byte and leaves 24 bits for the size, header included.
  return ByteWriter().U32(type << 24 | (4 + body.size())).Append(body).Take();
}

Bytes FileOf(const EFI_GUID& name, uint8_t type, const std::vector<Bytes>& sections) {
  constexpr uint32_t kValid = 0xF8;
  const Bytes body = Joined(sections, 4);
  ByteWriter out;
  return out.Write(name)
      .U16(0)
      .U16(type)
      .U32(kValid << 24 | (24 + body.size()))
      .Append(body)
      .Take();
}

Bytes VolumeOf(const std::vector<Bytes>& files) {
  constexpr size_t kHeaderSize = 72;
  const Bytes body = Joined(files, 8);
  ByteWriter out;
  out.Zeros(32).U64(kHeaderSize + body.size()).Append(ElementBytes(std::string_view("_FVH")));
  out.U32(0).U16(kHeaderSize);
  // 50 bytes are written so far, so 22 zeros complete the header.
  return out.Zeros(kHeaderSize - out.size()).Append(body).Take();
}

Bytes UpdaterVolume(const std::vector<Bytes>& sections) {
  constexpr uint8_t kDriver = 0x07;
  return VolumeOf({FileOf(UPDATER_DRIVER_FILE_GUID, kDriver, sections)});
}

Bytes CapsuleOf(ByteView image) {
  constexpr uint32_t kHeaderSize = 32;
  const EFI_CAPSULE_HEADER header{FW_CAPSULE_HEADER_GUID, kHeaderSize, 0,
                                  static_cast<uint32_t>(kHeaderSize + image.size())};
  return ByteWriter().Write(header).U32(kHeaderSize).Append(image).Take();
}

Bytes UpdateFile(ByteView program) {
  return CapsuleOf(UpdaterVolume({SectionOf(EFI_SECTION_PE32, program)}));
}

}  // namespace orvo::test
