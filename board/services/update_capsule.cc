#include "board/services/update_capsule.h"

#include "platform/protocols/update_capsule.h"
#include "platform/uefi/hob.h"

namespace orvo {
namespace {

// All zeros when the bytes are too few.
EFI_CAPSULE_HEADER HeaderOf(ByteView capsule) {
  return ByteReader(capsule).Read<EFI_CAPSULE_HEADER>();
}

ByteView CapsuleOf(const EFI_HOB_UEFI_CAPSULE& hob) {
  if (hob.BaseAddress == 0 || hob.Length > UINT64_MAX - hob.BaseAddress) return {};
  return {reinterpret_cast<const uint8_t*>(hob.BaseAddress), hob.Length};
}

}  // namespace

ByteView UpdateImageIn(ByteView capsule, const EFI_GUID& wrapper) {
  if (const EFI_CAPSULE_HEADER outer = HeaderOf(capsule); outer.CapsuleGuid == wrapper) {
    if (outer.HeaderSize < sizeof(outer)) return {};
    capsule = Clip(capsule, outer.HeaderSize);
  }
  const EFI_CAPSULE_HEADER header = HeaderOf(capsule);
  const bool is_whole = header.CapsuleImageSize <= capsule.size();
  return header.CapsuleGuid == FW_CAPSULE_HEADER_GUID && is_whole ? capsule : ByteView();
}

ByteView FindUpdateCapsule() {
  const EFI_GUID wrapper = ReadVariable<EFI_GUID>(kFwUpdCapGuid).value_or(FW_UPDATE_CAPSULE_GUID);
  ByteView hobs = GetHobList();
  while (const auto hob = GetNextCapsuleHob(hobs)) {
    const ByteView image = UpdateImageIn(CapsuleOf(*hob), wrapper);
    if (!image.empty()) return image;
  }
  return {};
}

}  // namespace orvo
