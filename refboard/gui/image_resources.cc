/*
 * Serves pictures out of packages that are files in the firmware volume. OpenPackage reads a file
 * and indexes it with ReadIndex, GetImage looks a picture up by id, and ClosePackage drops the
 * package with its memory. The open packages are kept in g_state, and a package must be open
 * before its pictures can be fetched.
 */
#include "refboard/gui/image_resources.h"

#include <vector>

#include "platform/protocols/gui_resources.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/protocol.h"

namespace orvo::refboard {
namespace {

struct Picture {
  uint16_t id;
  // A view into the file of the Package that holds this picture, and valid only as long as that
  // file's memory.
  ByteView bytes;
};

struct Package {
  EFI_GUID guid;
  Buffer file;  // As tools/orvo/gui/pictures.py packs it.
  std::vector<Picture> pictures;
};

struct State {
  ImageResourceProtocol protocol = {};
  PublishedProtocol published;
  std::vector<Package> open_packages;
};

ModuleState<State> g_state;

// A count, then an id, offset and size for each picture. Those that lie outside the file, and
// those after the end of a short index, are left out.
std::vector<Picture> ReadIndex(ByteView file) {
  std::vector<Picture> pictures;
  ByteReader index(file);
  // The count comes from the file, but a wrong one does no harm to the loop: it ends as soon as a
  // read runs past the end.
  for (uint32_t left = index.U32(); left > 0 && index.ok(); --left) {
    const uint32_t id = index.U32();
    const uint32_t offset = index.U32();
    // The offset is read into a variable first because C++ does not fix the order in which
    // arguments are evaluated. With two reads in one call, offset and size could be swapped.
    const ByteView picture = Clip(file, offset, index.U32());
    // The entry is tested after all its reads, so one cut short is dropped. A larger id is skipped
    // because narrowing would alias it: 0x10005 would become 5.
    if (index.ok() && id <= UINT16_MAX && !picture.empty()) {
      pictures.push_back({static_cast<uint16_t>(id), picture});
    }
  }
  return pictures;
}

// The pointer holds only until a package is next opened or closed, as either can move the vector's
// elements.
const Package* FindPackage(const EFI_GUID& guid) {
  for (const Package& package : g_state->open_packages) {
    if (package.guid == guid) return &package;
  }
  return nullptr;
}

EFI_STATUS EFIAPI OpenPackage(const EFI_GUID* guid) {
  // Opening again succeeds without counting, so a single ClosePackage closes the package however
  // often it was opened.
  if (FindPackage(*guid) != nullptr) return EFI_SUCCESS;
  Buffer file;
  const EFI_STATUS status = ReadFvFile(*guid, file);
  if (Failed(status)) return status;
  std::vector<Picture> pictures = ReadIndex(file.view());
  // The pictures already point into the file, so moving a Buffer must hand over its memory and not
  // copy the bytes. The same holds when the vector grows.
  g_state->open_packages.push_back({*guid, std::move(file), std::move(pictures)});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ClosePackage(const EFI_GUID* guid) {
  const auto is_it = [guid](const Package& package) { return package.guid == *guid; };
  return std::erase_if(g_state->open_packages, is_it) > 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

// The caller gets a pointer into the package's file, not a copy, and must not use it after
// ClosePackage. With duplicate ids the first picture is returned, and when nothing is found the
// outputs stay untouched.
EFI_STATUS EFIAPI GetImage(const EFI_GUID* guid, uint16_t id, const uint8_t** data, size_t* size) {
  const Package* package = FindPackage(*guid);
  if (package == nullptr) return EFI_NOT_FOUND;
  for (const Picture& picture : package->pictures) {
    if (picture.id != id) continue;
    *data = picture.bytes.data();
    *size = picture.bytes.size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Here each frame is a picture of its own.
EFI_STATUS EFIAPI GetSequenceImage(const EFI_GUID* guid, uint16_t id, uint32_t /*sequence_kind*/,
                                   uint32_t /*frame*/, const uint8_t** data, size_t* size) {
  // The id alone selects the frame, so the kind and frame number play no part.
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
