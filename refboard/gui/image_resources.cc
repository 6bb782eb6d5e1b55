#include "refboard/gui/image_resources.h"

#include <vector>

#include "platform/protocols/gui_resources.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"

namespace orvo::refboard {
namespace {

struct Package {
  EFI_GUID guid;
  Buffer file;  // As tools/orvo/gui/pictures.py packs it.
};

struct State {
  ImageResourceProtocol protocol = {};
  PublishedProtocol published;
  std::vector<Package> open_packages;
};

ModuleState<State> g_state;

ByteView FileOf(const EFI_GUID& guid) {
  for (const Package& package : g_state->open_packages) {
    if (package.guid == guid) return package.file.view();
  }
  return {};
}

EFI_STATUS EFIAPI OpenPackage(const EFI_GUID* guid) {
  if (!FileOf(*guid).empty()) return EFI_SUCCESS;
  Buffer file;
  const EFI_STATUS status = ReadFvFile(*guid, file);
  if (!Failed(status)) g_state->open_packages.push_back({*guid, std::move(file)});
  return status;
}

EFI_STATUS EFIAPI ClosePackage(const EFI_GUID* guid) {
  const auto is_it = [guid](const Package& package) { return package.guid == *guid; };
  return std::erase_if(g_state->open_packages, is_it) > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetImage(const EFI_GUID* guid, uint16_t id, const uint8_t** data, size_t* size) {
  const ByteView file = FileOf(*guid);
  ByteReader index(file);
  for (uint32_t left = index.U32(); left > 0 && index.ok(); --left) {
    const uint32_t listed = index.U32();
    const uint32_t offset = index.U32();
    const ByteView image = Clip(file, offset, index.U32());
    if (listed != id || image.empty()) continue;
    *data = image.data();
    *size = image.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Here each frame is a picture of its own.
EFI_STATUS EFIAPI GetSequenceImage(const EFI_GUID* guid, uint16_t id, uint32_t /*sequence_kind*/,
                                   uint32_t /*frame*/, const uint8_t** data, size_t* size) {
  return GetImage(guid, id, data, size);
}

}  // namespace

EFI_STATUS StartImageResources() {
  g_state->protocol = {.OpenPackage = OpenPackage,
                       .GetImage = GetImage,
                       .ClosePackage = ClosePackage,
                       .GetSequenceImage = GetSequenceImage};
  return g_state->published.Install(&g_state->protocol);
}

}  // namespace orvo::refboard
