#include "core/logo/boot_graphics_table.h"

#include <numeric>

#include "core/image/bmp_format.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kBmpPixelBytes = 3;
constexpr size_t kSmallestImageBuffer = size_t{4} << 20;

struct BootGraphicsState {
  PublishedBootGraphics published;
  BootGraphicsTable table = {};
  Buffer image;
};

ModuleState<BootGraphicsState> g_state;

struct [[gnu::packed]] BmpHeaders {
  bmp::FileHeader file;
  bmp::InfoHeader info;
};

BmpHeaders HeadersFor(PixelSize size, uint32_t image_size) {
  constexpr uint32_t kHeadersSize = sizeof(BmpHeaders);
  return {.file = {.signature = bmp::kSignature,
                   .file_size = kHeadersSize + image_size,
                   .pixel_offset = kHeadersSize},
          .info = {.size = sizeof(bmp::InfoHeader),
                   .width = static_cast<uint32_t>(size.width),
                   .height = static_cast<uint32_t>(size.height),
                   .planes = 1,
                   .depth = kBmpPixelBytes * 8,
                   .compression = bmp::kUncompressed,
                   .image_size = image_size}};
}

void SetChecksum(BootGraphicsTable& table) {
  const ByteView bytes = BytesOf(table);
  table.header.checksum -= static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

BootGraphicsTable BuildBootGraphicsTable(const Buffer& image, size_t x, size_t y) {
  BootGraphicsTable table = {
      .header = {.signature = BootGraphicsTable::kSignature,
                 .length = sizeof(BootGraphicsTable),
                 .revision = 1,
                 .checksum = 0,
                 .oem_id = {'Q', 'U', 'I', 'L', 'L', 'A'},
                 .oem_table_id = {'V', ' ', 'O', ' ', 'X', ' '},
                 .oem_revision = 1,
                 .creator_id = {'V', 'O', 'X', ' '},
                 .creator_revision = 1},
      .version = 1,
      .status = BootGraphicsTable::kDisplayed,
      .image_type = BootGraphicsTable::kBitmap,
      .image = reinterpret_cast<uintptr_t>(image.data()),
      .x = static_cast<uint32_t>(x),
      .y = static_cast<uint32_t>(y),
  };
  SetChecksum(table);
  return table;
}

// After a failure no table is held.
void Publish() {
  BootGraphicsState& state = *g_state;
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  size_t key = 0;
  if (acpi == nullptr ||
      Failed(acpi->InstallAcpiTable(acpi, &state.table, sizeof(state.table), &key))) {
    state = {};
    return;
  }
  state.published = {&state.table, key};
}

bool Withdraw() {
  if (g_state->published.table == nullptr) return false;
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  return acpi != nullptr && !Failed(acpi->UninstallAcpiTable(acpi, g_state->published.key));
}

}  // namespace

PublishedBootGraphics& BootGraphics() { return g_state->published; }

Buffer CaptureScreenToBmp(PixelRect rect) {
  const Bitmap copy = CopyFromScreen(rect);
  if (!copy) return {};
  const size_t pitch = bmp::RowPitch(copy.width() * kBmpPixelBytes);
  const BmpHeaders headers = HeadersFor(rect.size, pitch * copy.height());
  Buffer file = Buffer::Allocate(std::max<size_t>(headers.file.file_size, kSmallestImageBuffer));
  if (!file) return {};

  uint8_t* row = file.data() + CopyBytes(file.bytes(), BytesOf(headers));
  for (size_t y = copy.height(); y-- > 0; row += pitch) {
    uint8_t* out = row;
    for (const Pixel& pixel : copy.Row(y)) {
      *out++ = pixel.Blue;
      *out++ = pixel.Green;
      *out++ = pixel.Red;
    }
  }
  return file;
}

void InstallBootGraphicsTable(Buffer image, size_t x, size_t y) {
  UninstallBootGraphicsTable();
  if (g_state->published.table != nullptr) return;
  g_state->table = BuildBootGraphicsTable(image, x, y);
  g_state->image = std::move(image);
  Publish();
}

void UpdateBootGraphicsTable() {
  BootGraphicsTable& table = g_state->table;
  if (!(table.status & BootGraphicsTable::kDisplayed) || !Withdraw()) return;
  table.status = 0;
  SetChecksum(table);
  Publish();
}

void UninstallBootGraphicsTable() {
  if (Withdraw()) *g_state = {};
}

}  // namespace orvo
