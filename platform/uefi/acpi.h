// Publishing ACPI tables, and the one that tells the operating system of the boot logo.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

using AcpiSignature = std::array<char, 4>;

struct [[gnu::packed]] AcpiTableHeader {
  AcpiSignature signature;
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;  // Makes the bytes of the whole table sum to 0.
  std::array<char, 6> oem_id;
  std::array<char, 8> oem_table_id;
  uint32_t oem_revision;
  std::array<char, 4> creator_id;
  uint32_t creator_revision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// The configuration tables from which a system finds all the others.
struct Acpi1Rsdp {
  static constexpr EFI_GUID kGuid = Guid("EB9D2D30-2D88-11D3-9A16-0090273FC14D");

  std::array<uint8_t, 20> bytes;
};

struct Acpi2Rsdp {
  static constexpr EFI_GUID kGuid = Guid("8868E871-E4F1-11D3-BC22-0080C73C8881");

  std::array<uint8_t, 36> bytes;
};

struct SmbiosEntryPoint {
  static constexpr EFI_GUID kGuid = Guid("EB9D2D31-2D88-11D3-9A16-0090273FC14D");

  std::array<uint8_t, 31> bytes;
};

struct [[gnu::packed]] BootGraphicsTable {
  static constexpr AcpiSignature kSignature = {'B', 'G', 'R', 'T'};
  static constexpr uint8_t kDisplayed = 0x1;
  static constexpr uint8_t kBitmap = 0;

  AcpiTableHeader header;
  uint16_t version;
  uint8_t status;
  uint8_t image_type;
  EFI_PHYSICAL_ADDRESS image;
  uint32_t x;
  uint32_t y;
};
static_assert(sizeof(BootGraphicsTable) == 56);

struct EFI_ACPI_TABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C");
  using Self = EFI_ACPI_TABLE_PROTOCOL;

  // Publishes a copy of the table.
  EFI_STATUS(EFIAPI* InstallAcpiTable)(Self*, const void* table, size_t size, size_t* key);
  EFI_STATUS(EFIAPI* UninstallAcpiTable)(Self*, size_t key);
};

struct EFI_ACPI_SDT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("EB97088E-CFDF-49C6-BE4B-D906A5B20E86");

  uint32_t AcpiVersion;
  // The published tables by number, from 0 until it fails. The key is the one to uninstall by.
  EFI_STATUS(EFIAPI* GetAcpiTable)
  (size_t index, const AcpiTableHeader** table, uint32_t* version, size_t* key);
};

}  // namespace orvo
