#include "setup_app/update/section_decoder.h"

#include <lzma.h>

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/decompress.h"
#include "platform/uefi/protocol.h"
#include "resources/settings.h"

namespace orvo {
namespace {

// Every decoding is charged this much at least, which bounds their number and so the time.
constexpr size_t kSmallestCharge = 64 << 10;

enum CompressionType : uint8_t { EFI_NOT_COMPRESSED, EFI_STANDARD_COMPRESSION };

struct [[gnu::packed]] LzmaHeader {
  uint8_t properties;
  uint32_t dictionary_size;
  uint64_t decoded_size;
};
static_assert(sizeof(LzmaHeader) == 13);

bool Feed(lzma_stream& stream, ByteView bytes) {
  stream.next_in = bytes.data();
  stream.avail_in = bytes.size();
  const lzma_ret result = lzma_code(&stream, LZMA_RUN);
  return result == LZMA_OK || result == LZMA_STREAM_END;
}

// The image names the protocol, so only those known to be extractors may be called as one.
EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL* LocateExtractor(const EFI_GUID& definition) {
  const std::span<const EFI_GUID> known = settings::kExtractableSections;
  void* extractor = nullptr;
  if (std::find(known.begin(), known.end(), definition) == known.end() ||
      Failed(Boot().LocateProtocol(&definition, nullptr, &extractor))) {
    return nullptr;
  }
  return static_cast<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*>(extractor);
}

}  // namespace

std::optional<ByteView> SectionDecoder::OpenCompressed(const FirmwareSection& section) {
  ByteReader in(section.body);
  in.U32();  // The decoded size, which the data give again.
  const uint8_t type = in.U8();
  const ByteView data = in.Rest();
  auto* const protocol = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
  if (!in.ok() || protocol == nullptr) return std::nullopt;
  if (type == EFI_NOT_COMPRESSED) return data;
  if (!Spend(kSmallestCharge)) return std::nullopt;
  return Keep(type == EFI_STANDARD_COMPRESSION ? DecodeStandard(*protocol, data)
                                               : DecodeLzma(data));
}

std::optional<ByteView> SectionDecoder::OpenGuidDefined(const FirmwareSection& section) {
  ByteReader in(section.body);
  const auto definition = in.Read<EFI_GUID>();
  const size_t data_offset = in.U16();
  in.U16();  // The attributes.
  if (!in.ok() || data_offset < section.bytes.size() - in.remaining() ||
      data_offset >= section.bytes.size()) {
    return std::nullopt;
  }
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL* const extractor = LocateExtractor(definition);
  if (extractor == nullptr || !Spend(kSmallestCharge)) return std::nullopt;

  void* output = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  const EFI_STATUS status =
      extractor->ExtractSection(extractor, section.bytes.data(), &output, &size, &authentication);
  if (Failed(status)) return std::nullopt;
  Buffer decoded = Buffer::Adopt(output, size);
  return Spend(size) ? Keep(std::move(decoded)) : std::nullopt;
}

Buffer SectionDecoder::DecodeStandard(EFI_DECOMPRESS_PROTOCOL& protocol, ByteView data) {
  const auto data_size = static_cast<uint32_t>(data.size());
  uint32_t size = 0;
  uint32_t scratch_size = 0;
  if (Failed(protocol.GetInfo(&protocol, data.data(), data_size, &size, &scratch_size))) return {};
  Buffer decoded = Allocate(size);
  Buffer scratch = Allocate(scratch_size);
  if (!decoded || scratch.size() != scratch_size ||
      Failed(protocol.Decompress(&protocol, data.data(), data_size, decoded.data(), size,
                                 scratch.data(), scratch_size))) {
    return {};
  }
  return decoded;
}

Buffer SectionDecoder::DecodeLzma(ByteView data) {
  ByteReader in(data);
  const auto claimed = in.Read<LzmaHeader>();
  const auto size = static_cast<uint32_t>(claimed.decoded_size);
  Buffer decoded = in.at_end() ? Buffer() : Allocate(size);
  if (!decoded) return {};

  // The library allocates the dictionary that it is told of, though none need exceed the output.
  const LzmaHeader header{claimed.properties, std::min(+claimed.dictionary_size, size), size};
  lzma_stream stream = {};
  const bool started = lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK;
  stream.next_out = decoded.data();
  stream.avail_out = decoded.size();
  const bool is_whole =
      started && Feed(stream, BytesOf(header)) && Feed(stream, in.Rest()) && stream.avail_out == 0;
  lzma_end(&stream);
  return is_whole ? std::move(decoded) : Buffer();
}

bool SectionDecoder::Spend(size_t size) {
  const bool is_covered = size <= allowance_;
  allowance_ -= std::min(size, allowance_);
  return is_covered;
}

Buffer SectionDecoder::Allocate(size_t size) {
  return Spend(size) ? Buffer::Allocate(size) : Buffer();
}

std::optional<ByteView> SectionDecoder::Keep(Buffer decoded) {
  if (!decoded) return std::nullopt;
  return decoded_.emplace_back(std::move(decoded)).view();
}

}  // namespace orvo
