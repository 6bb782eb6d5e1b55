#include "platform/uefi/hob.h"

#include "platform/uefi/byte_reader.h"
#include "platform/uefi/system_table.h"

namespace orvo {
namespace {

using Header = EFI_HOB_GENERIC_HEADER;

bool EndsList(const Header& header) {
  return header.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || header.HobLength < sizeof(Header);
}

// Empty at the end of the list.
ByteView FirstHob(ByteView hobs) {
  const auto header = ByteReader(hobs).Read<Header>();
  return EndsList(header) ? ByteView() : ByteReader(hobs).Take(header.HobLength);
}

template <typename Hob>
std::optional<Hob> HobAs(ByteView hob, EFI_HOB_TYPE type) {
  ByteReader in(hob);
  const auto fields = in.Read<Hob>();
  if (!in.ok() || fields.Header.HobType != type) return std::nullopt;
  return fields;
}

}  // namespace

ByteView GetHobList() {
  const auto* first = reinterpret_cast<const uint8_t*>(FindConfigurationTable<Header>());
  if (first == nullptr) return {};
  for (size_t size = 0;;) {
    const auto header = ByteReader({first + size, sizeof(Header)}).Read<Header>();
    if (EndsList(header)) return {first, size};
    size += header.HobLength;
  }
}

EFI_BOOT_MODE GetBootMode() {
  const auto hand_off =
      HobAs<EFI_HOB_HANDOFF_INFO_TABLE>(FirstHob(GetHobList()), EFI_HOB_TYPE_HANDOFF);
  return hand_off ? hand_off->BootMode : BOOT_WITH_FULL_CONFIGURATION;
}

std::optional<EFI_HOB_UEFI_CAPSULE> GetNextCapsuleHob(ByteView& hobs) {
  while (const size_t length = FirstHob(hobs).size()) {
    hobs = hobs.subspan(length);
    const auto capsule = HobAs<EFI_HOB_UEFI_CAPSULE>(FirstHob(hobs), EFI_HOB_TYPE_UEFI_CAPSULE);
    if (capsule) return capsule;
  }
  return std::nullopt;
}

}  // namespace orvo
