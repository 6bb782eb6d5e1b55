// Looks at the setup driver from outside, as another driver of the board would. It logs
//   protocol NAME FILE   for each instance of a protocol, with the firmware file that serves it
//   string FILE ID TEXT  for the first strings of each package list that an image carries
//   flow N               for the boot flow that was asked for
#include <optional>

#include "platform/protocols/engine_service.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr EFI_STRING_ID kLastStringId = 6;
constexpr size_t kMaxPackageLists = 128;

EFI_GUID FileThatHolds(uintptr_t address) {
  for (const EFI_HANDLE handle : HandlesWith<EFI_LOADED_IMAGE_PROTOCOL>()) {
    const auto& image = *HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(handle);
    const auto base = reinterpret_cast<uintptr_t>(image.ImageBase);
    if (address >= base && address - base < image.ImageSize)
      return FirmwareFileOf(image).value_or(EFI_GUID{});
  }
  return {};
}

// Each of these protocols starts with a function.
template <typename Protocol>
void LogInstances(std::string_view name) {
  for (const EFI_HANDLE handle : HandlesWith<Protocol>()) {
    const auto first_member = ByteReader(BytesOf(*HandleProtocol<Protocol>(handle))).U64();
    DebugPrint("protocol %a %g\n", name, FileThatHolds(first_member));
  }
}

EFI_HII_HANDLE FindInDatabase(const EFI_GUID& list_name) {
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  std::array<EFI_HII_HANDLE, kMaxPackageLists> handles = {};
  size_t size = sizeof(handles);
  database->ListPackageLists(database, EFI_HII_PACKAGE_STRINGS, nullptr, &size, handles.data());
  for (const EFI_HII_HANDLE handle : handles) {
    if (handle == nullptr) break;
    size = 0;
    database->ExportPackageLists(database, handle, &size, nullptr);
    Buffer list = Buffer::Allocate(size);
    database->ExportPackageLists(database, handle, &size, list.data());
    if (ByteReader(list.view()).Read<EFI_GUID>() == list_name) return handle;
  }
  return nullptr;
}

void LogStrings(EFI_HANDLE image) {
  const EFI_GUID file =
      FirmwareFileOf(*HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)).value_or(EFI_GUID{});
  const EFI_HII_HANDLE list =
      FindInDatabase(HandleProtocol<EFI_HII_PACKAGE_LIST_HEADER>(image)->PackageListGuid);
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  for (EFI_STRING_ID id = 1; id <= kLastStringId; ++id) {
    std::array<char16_t, 200> text;
    size_t size = sizeof(text);
    if (!Failed(strings->GetString(strings, "en-US", list, id, text.data(), &size, nullptr))) {
      DebugPrint("string %g %d %s\n", file, id, text.data());
    }
  }
}

}  // namespace

EFI_STATUS ImageMain() {
  LogInstances<EngineServiceProtocol>("engine-service");
  LogInstances<PostScreenProtocol>("post-screen");
  LogInstances<LogoInvalidationProtocol>("logo-invalidation");
  LogInstances<EFI_FORM_BROWSER2_PROTOCOL>("form-browser");
  for (const EFI_HANDLE image : HandlesWith<EFI_HII_PACKAGE_LIST_HEADER>()) LogStrings(image);
  DebugPrint("flow %d\n", ReadBootFlow());
  return EFI_SUCCESS;
}

}  // namespace orvo
