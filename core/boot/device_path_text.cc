#include "core/boot/device_path_text.h"

#include "core/strings/format.h"

namespace orvo {
namespace {

constexpr size_t kLongestText = 511;

// The type with which older firmware ends one instance of a path.
constexpr uint8_t kUnpackedEndType = 0xFF;

std::u16string PartitionText(const HARDDRIVE_DEVICE_PATH& partition) {
  const uint32_t number = partition.PartitionNumber;
  ByteReader signature(partition.Signature);
  switch (partition.SignatureType) {
    case SIGNATURE_TYPE_MBR:
      return FormatWideUnbounded(u"HD(Part%d,Sig%08X)", number, signature.U32());
    case SIGNATURE_TYPE_GUID:
      return FormatWideUnbounded(u"HD(Part%d,Sig%g)", number, signature.Read<EFI_GUID>());
    default:
      return FormatWideUnbounded(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, partition.MBRType,
                                 partition.SignatureType);
  }
}

template <typename Field>
std::u16string WithOne(std::u16string_view format, ByteReader data) {
  return FormatWideUnbounded(format, data.Read<Field>());
}

template <typename Field>
std::u16string WithTwo(std::u16string_view format, ByteReader data) {
  const Field first = data.Read<Field>();
  return FormatWideUnbounded(format, first, data.Read<Field>());
}

std::u16string NodeText(const DevicePathNode& node) {
  const NodeKind kind = node.kind;
  if (node.bytes.front() == kUnpackedEndType) return u"|";
  if (kind.type == ACPI_DEVICE_PATH || kind.type == END_DEVICE_PATH_TYPE) return {};
  if (const auto pci = node.As<PCI_DEVICE_PATH>()) {
    return FormatWideUnbounded(u"PCI(%X|%X)\\", pci->Device, pci->Function);
  }
  if (const auto ata = node.As<ATAPI_DEVICE_PATH>()) {
    return FormatWideUnbounded(u"ATA(%s,%s)\\", ata->PrimarySecondary != 0 ? u"Sec" : u"Pri",
                               ata->SlaveMaster != 0 ? u"Sl" : u"Ma");
  }
  if (const auto partition = node.As<HARDDRIVE_DEVICE_PATH>()) return PartitionText(*partition);
  if (kind == kFilePathNode) return TextInField<char16_t>(node.data()) + u'\\';

  const ByteReader data(node.data());
  if (kind == kPcCardNode) return WithOne<uint8_t>(u"Pccard(Socket %x)\\", data);
  if (kind == kHardwareVendorNode) return WithOne<EFI_GUID>(u"VenHw(%g)\\", data);
  if (kind == kScsiNode) return WithTwo<uint16_t>(u"SCSI(%x,%x)\\", data);
  if (kind == kUsbNode) return WithTwo<uint8_t>(u"USB(%x,%x)\\", data);
  if (kind == kMessagingVendorNode) return WithOne<EFI_GUID>(u"VenMsg(%g)\\", data);
  if (kind == kCdRomNode) return WithOne<uint32_t>(u"CDROM(Entry%x)\\", data);
  if (kind == kMediaVendorNode) return WithOne<EFI_GUID>(u"VenMedia(%g)\\", data);
  return FormatWideUnbounded(u"DevicePath(Type %x, SubType %x)", kind.type, kind.subtype);
}

}  // namespace

std::u16string DevicePathToDisplayText(DevicePathView path) {
  std::u16string text;
  for (const DevicePathNode node : path) {
    text += NodeText(node);
    if (text.size() > kLongestText) return text.substr(0, kLongestText);
  }
  return text;
}

}  // namespace orvo
