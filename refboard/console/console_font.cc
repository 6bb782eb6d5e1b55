#include "refboard/console/console_font.h"

#include "embedded/ConsoleFont.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/protocol.h"

namespace orvo::refboard {

EFI_STATUS StartConsoleFont() {
  EFI_HII_DATABASE_PROTOCOL* database = nullptr;
  if (const EFI_STATUS status = LocateProtocol(database); Failed(status)) return status;
  EFI_HII_HANDLE package = nullptr;
  return database->NewPackageList(database, embedded::ConsoleFont().data(), nullptr, &package);
}

}  // namespace orvo::refboard
