#include "refboard/post/pictures.h"

#include "platform/protocols/boot_flow.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/badging.h"
#include "platform/uefi/console.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

EFI_STATUS EFIAPI GetBadge(OemBadgingProtocol*, uint32_t* instance, BadgeFormat* format,
                           uint8_t** data, size_t* size, ImageAlignment* alignment, size_t* x,
                           size_t* y) {
  if (*instance != 0) return EFI_NOT_FOUND;
  Buffer file = SwitchBytes("badge");
  if (!file) return EFI_NOT_FOUND;
  ++*instance;
  *format = file.data()[0] == 'B' ? BadgeFormat::kBmp : BadgeFormat::kJpeg;
  *size = file.size();
  *data = file.Release();
  *alignment = static_cast<ImageAlignment>(SwitchNumber("badge-alignment").value_or(0));
  *x = SwitchNumber("badge-x").value_or(0);
  *y = SwitchNumber("badge-y").value_or(0);
  return EFI_SUCCESS;
}

struct Pictures {
  OemBadgingProtocol badging = {};
  PublishedProtocol published_badging;

  Buffer flow_image;
  BootFlowImageProtocol flow_image_supplier = {};
  PublishedProtocol published_supplier;
};

ModuleState<Pictures> g_pictures;

EFI_STATUS EFIAPI GetFlowImage(size_t* x, size_t* y, const uint8_t** file, size_t* size) {
  const Buffer& image = g_pictures->flow_image = SwitchBytes("boot-flow-image");
  *x = SwitchNumber("boot-flow-image-x").value_or(0);
  *y = SwitchNumber("boot-flow-image-y").value_or(0);
  *file = image.data();
  *size = image.size();
  return image ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ReleaseFlowImage() {
  g_pictures->flow_image = {};
  DebugPrint("boot-flow image: released\n");
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS RemovePlatformLogo() {
  System().ConOut->ClearScreen(System().ConOut);

  EFI_ACPI_SDT_PROTOCOL* tables = nullptr;
  EFI_ACPI_TABLE_PROTOCOL* acpi = nullptr;
  if (const EFI_STATUS status = LocateProtocol(tables); Failed(status)) return status;
  if (const EFI_STATUS status = LocateProtocol(acpi); Failed(status)) return status;

  const AcpiTableHeader* table = nullptr;
  uint32_t version = 0;
  size_t key = 0;
  for (size_t index = 0; !Failed(tables->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (table->signature == BootGraphicsTable::kSignature) {
      return acpi->UninstallAcpiTable(acpi, key);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS StartBadging() {
  g_pictures->badging = {GetBadge};
  return g_pictures->published_badging.Install(&g_pictures->badging);
}

EFI_STATUS StartBootFlowImage() {
  Pictures& pictures = *g_pictures;
  pictures.flow_image_supplier = {ReleaseFlowImage, GetFlowImage};
  const EFI_STATUS status = pictures.published_supplier.Install(&pictures.flow_image_supplier);
  return Failed(status) ? status : WriteBootFlow(BOOT_FLOW_DRAW_IMAGE);
}

}  // namespace orvo::refboard
