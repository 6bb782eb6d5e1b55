#include "core/boot/device_names.h"
#include "core/boot/device_path_text.h"
#include "core/boot/legacy_names.h"
#include "core/boot/sata_ports.h"
#include "platform/uefi/pci_io.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

// A storage controller that has one disk.
class FakeController : public FakePart<FakeController> {
 public:
  FakeController(const DevicePath& path, EFI_HANDLE disk, uint32_t id, uint32_t channel)
      : id_(id), channel_(channel) {
    pci_.Pci.Read = Serve<&FakeController::Read>::Call;
    info_.WhichIde = Serve<&FakeController::WhichIde>::Call;
    Firmware().protocols.Provide(&pci_, Firmware().protocols.ProvidePath(path.view()));
    Firmware().protocols.Provide(&info_, disk);
  }

 private:
  EFI_STATUS Read(EFI_PCI_IO_PROTOCOL_WIDTH, uint32_t, size_t, void* data) {
    CopyBytes({static_cast<uint8_t*>(data), sizeof(id_)}, BytesOf(id_));
    return EFI_SUCCESS;
  }
  EFI_STATUS WhichIde(uint32_t* channel, uint32_t* device) {
    *channel = channel_;
    *device = 0;
    return EFI_SUCCESS;
  }

  uint32_t id_;
  uint32_t channel_;
  EFI_PCI_IO_PROTOCOL pci_ = {};
  EFI_DISK_INFO_PROTOCOL info_ = {};
};

struct PortCase {
  uint8_t device;
  uint8_t function;
  NodeKind bus;
  uint32_t id;
  uint32_t channel;
  std::u16string_view label;
};

class PortTest : public FirmwareTest, public testing::WithParamInterface<PortCase> {};

TEST_P(PortTest, IsLabelledAsOnTheBoard) {
  const PortCase& port = GetParam();
  const Node pci{kPciNode, {port.function, port.device}};
  const EFI_HANDLE disk = firmware.protocols.ProvidePath(PathOf({pci, {port.bus}}).view());
  const FakeController controller(PathOf({pci}), disk, port.id, port.channel);
  const std::optional<uint8_t> number = SataPortNumber(disk);
  EXPECT_EQ(number ? PortLabel(*number) : u"", port.label);
}

INSTANTIATE_TEST_SUITE_P(, PortTest,
                         testing::ValuesIn<std::vector<PortCase>>({
                             {0, 1, kSataNode, 0x43B71022, 2, u"SATA6G_5"},
                             {0, 1, kSataNode, 0x43B71022, 6, u"M.2_2"},
                             {0, 1, kSataNode, 0x43B71022, 8, u""},
                             {0, 1, kSataNode, 0x43B78086, 2, u""},
                             {0, 0, kSataNode, 0x79011022, 1, u"M.2_1"},
                             {0, 2, kSataNode, 0x79041022, 1, u"SATA6G_2"},
                             {0, 2, kSataNode, 0x79041022, 3, u"M.2_1"},
                             {0x11, 0, kNvmeNode, 0, 0, u""},
                             {0x14, 5, kAtapiNode, 0, 1, u"SATA6G_6"},
                             {0x14, 5, kAtapiNode, 0, 2, u""},
                         }));

using NamesTest = BootTest;

TEST_F(NamesTest, OptionsTellTheWholeDisksSizeOrThatTheDriveIsNotThere) {
  FakeDisks disks;
  const Node sata{kSataNode, {0, 0}};
  disks.Add(PathOf({sata}), 1'000'204'886'016 / 512);
  disks.Add(PathOf({sata, PartitionNode(1)}));
  SetOption(u"Boot", 1, {kActive, u"Full  ", PathOf({sata, PartitionNode(1)})});
  SetOption(u"Boot", 2, {kActive, u"Short", PathOf({PartitionNode(1)})});
  SetOption(u"Boot", 3, {kActive, u"Gone", PathOf({PartitionNode(2)})});
  Post();
  RenameBootOptions();
  RenameBootOptions();

  EXPECT_EQ(FindBootOption(1)->description, u"Full (953869MB) ");
  EXPECT_EQ(FindBootOption(2)->description, u"Short (Drive not present)");
  EXPECT_EQ(FindBootOption(3)->description, u"Gone");
}

TEST_F(NamesTest, LegacyDevicesAreNamedByTheLastNodeThatTells) {
  const Node slave{kAtapiNode, {0, 1, 0, 0}};
  struct {
    uint16_t index;
    std::vector<Node> path;
    std::u16string_view name;
  } const cases[] = {
      {0, {slave}, u"Primary Slave HDD"},
      {2, {slave}, u"SATA 1 HDD"},
      {3, {slave}, u"Primary Slave HDD"},
      {1, {{kAtapiNode, {2, 0, 0, 0}}}, u"Unknown HDD"},
      {1, {{kScsiNode, {1, 0, 2, 0}}, {kUsbNode, {7, 0}}, {kPciNode}}, u"USB 7 HDD"},
      {1, {{kScsiNode, {1, 0, 2}}}, u"SCSI 1 LUN 2 HDD"},
      {1, {{kMacAddressNode, {0, 0x1B, 2, 3, 4, 0xFF, 0, 0}}}, u"Mac: 00:1B:02:03:04:FF HDD"},
      {1, {{kUsbClassNode, {0, 0, 0, 0, 8}}}, u"USB 8h - Mass Storage Device HDD"},
      {1,
       {{kFibreChannelNode, Bytes(20, 0x11)}},
       u"Fibre Channel 1229782938247303441 LUN 122978293824"},
  };
  std::vector<BBS_TABLE> table(4, {.DeviceType = BBS_HARDDISK});
  std::vector<HDD_INFO> channels(1);
  channels[0].IdentifyDrive[1][76] = 0x0004;
  for (const auto& [index, path, name] : cases) {
    table[index].DeviceHandle = firmware.protocols.ProvidePath(PathOf(path).view());
    EXPECT_EQ(LegacyDeviceName({table, channels}, index), name);
  }
}

TEST_F(NamesTest, ALegacyDriveWithoutAHandleIsSizedByItsPlace) {
  FakeDisks disks;
  disks.Add(PathOf({{kLegacyDriveNode, ByteWriter().U8(1).U8(2).U8(3).U64(0x81).Take()}}), 4096);
  BBS_TABLE drive{.Bus = 1, .Device = 2, .Function = 3, .AssignedDriveNumber = 0x81};
  EXPECT_EQ(LegacyDeviceName({{&drive, 1}, {}}, 0), u"Unknown Unknown  (2MB)  ");
  drive.AssignedDriveNumber = 0x80;
  EXPECT_EQ(LegacyDeviceName({{&drive, 1}, {}}, 0), u"Unknown Unknown");
}

TEST_F(NamesTest, APathsTextShowsItsFileAndIsBounded) {
  const DevicePath path = PathOf({{kAcpiNode, Bytes(8)},
                                  {kPciNode, {2, 0x1F}},
                                  {kSataNode},
                                  {kUsbNode, {3, 0xA}},
                                  PartitionNode(0xAB),
                                  FileNode(u"\\a")});
  EXPECT_EQ(ToUtf8(DevicePathToDisplayText(path.view())),
            R"(PCI(1F|2)\DevicePath(Type 3, SubType 12)USB(3,a)\HD(Part1,Sig000000AB)\a\)");
  EXPECT_EQ(DevicePathToDisplayText(PathOf(std::vector<Node>(99, {kPciNode})).view()).size(), 511);
}

}  // namespace
}  // namespace orvo::test
