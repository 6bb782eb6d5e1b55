#include "tests/support/boot_devices.h"

#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"

namespace orvo::test {
namespace {

LoadOption ProgramOption(std::u16string_view prefix, uint16_t number, uint32_t attributes) {
  return {attributes, NumberedVariableName(prefix, number), ProgramPath(number)};
}

EFI_STATUS EFIAPI ReadNothing(EFI_BLOCK_IO_PROTOCOL*, uint32_t, uint64_t, size_t, void*) {
  return EFI_SUCCESS;
}

}  // namespace

DevicePath PathOf(const std::vector<Node>& nodes) {
  DevicePath path;
  for (const Node& node : nodes) path.Append(node.kind, node.data);
  return path;
}

Node FileNode(std::u16string_view name) {
  return {kFilePathNode, ByteWriter().Utf16Z(name).Take()};
}

Node PartitionNode(uint8_t signature) {
  const HARDDRIVE_DEVICE_PATH partition{
      .PartitionNumber = 1, .Signature = {signature}, .SignatureType = SIGNATURE_TYPE_MBR};
  return {kHardDriveNode, ToBytes(BytesOf(partition))};
}

DevicePath ProgramPath(uint16_t number) {
  return PathOf({FileNode(NumberedVariableName(u"Program", number))});
}

void SetOption(std::u16string_view prefix, uint16_t number, const LoadOption& option) {
  Firmware().variables.Set({NumberedVariableName(prefix, number).c_str(), EFI_GLOBAL_VARIABLE},
                           kStoredRuntime, LoadOptionBytes(option));
}

void SetBootOption(uint16_t number, uint32_t attributes) {
  SetOption(u"Boot", number, ProgramOption(u"Boot", number, attributes));
}

void SetDriverOption(uint16_t number, uint32_t attributes) {
  SetOption(u"Driver", number, ProgramOption(u"Driver", number, attributes));
}

void SetLegacyOption(uint16_t number, BbsDeviceType type, std::optional<uint8_t> device) {
  LoadOption option{kActive, u"Legacy", PathOf({{kBbsNode, ByteWriter().U32(type).U8(0).Take()}})};
  if (device) option.second_path = FakeLegacyBios::PathOfDevice(*device);
  SetOption(u"Boot", number, option);
}

std::optional<uint32_t> StoredAttributes(std::u16string_view prefix, uint16_t number) {
  return ReadVariable<uint32_t>(
      {NumberedVariableName(prefix, number).c_str(), EFI_GLOBAL_VARIABLE});
}

void SetOrder(const VariableName& variable, const Numbers& order) {
  Firmware().variables.Set(variable, kStoredRuntime, ElementBytes(order));
}

Numbers OrderIn(const VariableName& variable) {
  return ArrayFrom<uint16_t>(Firmware().variables.Value(variable));
}

void SetLegacyGroups(const std::vector<LegacyDevOrderGroup>& groups) {
  Firmware().variables.Set(kLegacyDevOrder, kStoredRuntime, LegacyGroupsBytes(groups));
}

std::vector<Numbers> GroupEntries(ByteView dev_order) {
  std::vector<Numbers> entries;
  for (const auto& group : ParseLegacyGroups(dev_order)) entries.push_back(group.entries);
  return entries;
}

FakeLegacyBios::FakeLegacyBios(const std::vector<BbsDeviceType>& devices) {
  for (const BbsDeviceType type : devices) {
    const DevicePath path = PathOfDevice(static_cast<uint8_t>(table.size()));
    table.push_back({.BootPriority = BBS_UNPRIORITIZED_ENTRY,
                     .DeviceType = type,
                     .DeviceHandle = Firmware().protocols.ProvidePath(path.view())});
  }
  protocol_.GetBbsInfo = Serve<&FakeLegacyBios::GetBbsInfo>::Call;
  protocol_.LegacyBoot = Serve<&FakeLegacyBios::LegacyBoot>::Call;
  Firmware().protocols.Provide(&protocol_);
}

EFI_STATUS FakeLegacyBios::GetBbsInfo(uint16_t* channel_count, HDD_INFO** channel_table,
                                      uint16_t* device_count, BBS_TABLE** devices) {
  *channel_count = static_cast<uint16_t>(channels.size());
  *channel_table = channels.data();
  *device_count = static_cast<uint16_t>(table.size());
  *devices = table.data();
  return EFI_SUCCESS;
}

EFI_STATUS FakeLegacyBios::LegacyBoot(const EFI_DEVICE_PATH_PROTOCOL*, uint32_t, void*) {
  Numbers& priorities = boots.emplace_back();
  for (const BBS_TABLE& device : table) priorities.push_back(uint16_t{device.BootPriority});
  return EFI_NO_MEDIA;
}

void ScriptedDialogs::Install() {
  auto* screen = LocateProtocol<PostScreenProtocol>();
  screen->DisplayMessageBox = Serve<&ScriptedDialogs::MessageBox>::Call;
  screen->DisplayPopupMenu = Serve<&ScriptedDialogs::PopupMenu>::Call;
}

EFI_STATUS ScriptedDialogs::MessageBox(const char16_t*, const char16_t* text, BoxType, uint8_t*) {
  last_message = text;
  return EFI_SUCCESS;
}

EFI_STATUS ScriptedDialogs::PopupMenu(EFI_HII_HANDLE strings, EFI_STRING_ID, EFI_STRING_ID,
                                      PopupMenuItem* items, uint16_t count, uint16_t* index) {
  menu.clear();
  for (uint16_t i = 0; i < count; ++i) {
    menu.push_back(Firmware().hii.String(strings, items[i].text).value());
    if (menu.back() == choice) *index = i;
  }
  return choice.empty() ? EFI_ABORTED : EFI_SUCCESS;
}

EFI_HANDLE FakeDisks::Add(const DevicePath& path, uint64_t blocks) {
  media_.push_back({.MediaPresent = true,
                    .LogicalPartition = path.view().back().kind == kHardDriveNode,
                    .BlockSize = 512,
                    .LastBlock = blocks - 1});
  protocols_.push_back({.Media = &media_.back(), .ReadBlocks = ReadNothing});
  FakeProtocols& protocols = Firmware().protocols;
  return protocols.Provide(&protocols_.back(), protocols.ProvidePath(path.view()));
}

void ProvideFileSystem(EFI_HANDLE handle) {
  static constexpr EFI_SIMPLE_FILE_SYSTEM_PROTOCOL kFileSystem = {};
  Firmware().protocols.Provide(&kFileSystem, handle);
}

}  // namespace orvo::test
