#include "board/information/identify_data.h"
#include "board/information/storage_wiring.h"
#include "board/services/board_service.h"
#include "core/strings/text_tools.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/board_readings.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/nvme.h"
#include "tests/host/board/board_test.h"
#include "tests/support/boot_devices.h"
#include "tests/support/engine.h"

namespace orvo::test {
namespace {

using enum BoardItemId;

class BoardTextTest : public BoardTest {
 protected:
  static std::string Shown(BoardItemId item) { return ToUtf8(GetBoardItemText(item).value().text); }
  static int32_t EFIAPI Read(Sensor) { return reading; }

  static inline int32_t reading = 0;
  SensorProtocol sensors = {Read, Read, Read};
};

TEST_F(BoardTextTest, AReadingBeyondItsLimitIsAnAlert) {
  firmware.protocols.Provide(&sensors);
  EnterSetup();
  FindVariableBuffer<ZFanVariable>(kZFanVariable)->at(2).low_limit = 0;
  const struct {
    BoardItemId item;
    int32_t plain;
    int32_t alert;
  } cases[] = {
      {kBoardTemperature, 599, 600}, {kCoreVoltage, 1630, 1631}, {kRail3V3, 2970, 2969},
      {kRail3V3, 3630, 3631},        {kRail5V, 5500, 5501},      {kRail12V, 13200, 13201},
      {kRail12V, 10800, 0},          {kChassisFan3, 201, 200},   {kSpareFan2, 201, 1},
  };
  for (const auto& c : cases) {
    reading = c.plain;
    EXPECT_THAT(Shown(c.item), testing::Not(testing::HasSubstr("\x1B"))) << reading;
    reading = c.alert;
    EXPECT_THAT(Shown(c.item), testing::StartsWith("\x1B[;42;m")) << reading;
  }
  reading = 7;
  EXPECT_EQ(Shown(kChassisFan2), "7 RPM");
  EXPECT_EQ(Shown(kPump), "7 RPM");
  EXPECT_EQ(GetBoardItemText(kPump)->fan_speed, 7);
}

TEST_F(BoardTextTest, ARatioKeepsItsLeadingZerosAndDropsTheOthers) {
  BoardDataProtocol data = {};
  firmware.protocols.Provide(&data);
  EnterSetup();
  for (const auto& [ratio, text] : {std::pair{40000, "40x"},
                                    {36500, "36.5x"},
                                    {36125, "36.125x"},
                                    {36050, "36.05x"},
                                    {0, "0x"}}) {
    data.ratio = ratio;
    EXPECT_EQ(Shown(kCpuRatio), text);
  }
}

TEST_F(BoardTextTest, ALongProcessorNameIsWrappedOnce) {
  static ProcessorNameProtocol::Record record;
  ProcessorNameProtocol names = {[](auto*, size_t, const ProcessorNameProtocol::Record** found)
                                     EFIAPI {
                                       *found = &record;
                                       return EFI_SUCCESS;
                                     }};
  firmware.protocols.Provide(&names);
  EnterSetup();
  for (const auto& [name, shown] :
       {std::pair{"0123456789 123456789 123456789 123456", "0123456789 123456789 123456789 123456"},
        {"0123456789 123456789 123456789 1234567 9", "0123456789 123456789 123456789\n1234567 9"},
        {"01234567890123456789012345678901234567 9", "01234567890123456789012345678901234567 9"}}) {
    record.name = name;  // A write to it would fault.
    EXPECT_EQ(Shown(kProcessorName), shown);
  }
}

TEST_F(BoardTextTest, WhatIsMissingHasAFallback) {
  EXPECT_FALSE(GetBoardItemText(kCpuClock));
  EnterSetup();
  EXPECT_EQ(Shown(kProcessorName), " ");
  EXPECT_EQ(Shown(kDramVoltage), "0.000 V");
  EXPECT_EQ(ToUtf8(GetDimmItemText(3)), "\x1B[;37;mDIMM_B2: \x1B[;45;m");
  EXPECT_FALSE(GetBoardItemText(kSpareFan1));
  EXPECT_FALSE(GetBoardItemText(BoardItemId{23}));
  ReplaceCachedVariable(refboard::board_forms::variable::kFans, Bytes(89));
  EXPECT_FALSE(GetBoardItemText(kCpuClock));
}

Bytes IdentifyData(std::initializer_list<std::pair<size_t, uint16_t>> words) {
  std::array<uint16_t, 256> data = {};
  data[27] = 'A' << 8 | '\n';
  data[28] = 'B' << 8 | ' ';
  for (const auto& [word, value] : words) data[word] = value;
  return ToBytes(BytesOf(data));
}

TEST(IdentifyData, TheSizeGoesByTheAddressingAndTheSectorSize) {
  const std::pair<Bytes, uint64_t> cases[] = {
      {IdentifyData({{61, 1}, {100, 9}, {106, 0x5000}, {117, 2048}}), 512 << 16},
      {IdentifyData({{83, 0x400}, {102, 1}, {106, 0xD000}, {117, 2048}}), uint64_t{512} << 32},
      {IdentifyData({{83, 0x400}, {100, 3}, {106, 0x5000}, {117, 2048}}), 3 * 4096},
  };
  for (const auto& [data, bytes] : cases) {
    EXPECT_EQ(ParseIdentifyData(data)->model, "A B");
    EXPECT_EQ(ParseIdentifyData(data)->bytes, bytes);
  }
  EXPECT_FALSE(ParseIdentifyData(Bytes(511)));
}

TEST(StorageWiring, ChannelsLeadToConnectors) {
  const StorageController chipset = {.is_chipset = true};
  const StorageController processor = {.m2_channel = 3};
  const StorageController ide = {.in_ide_mode = true};
  const StorageController second_ide = {.in_ide_mode = true, .root_function = 5};
  const std::tuple<StorageController, uint32_t, uint32_t, std::optional<uint8_t>> cases[] = {
      {chipset, 2, 0, 4},   {chipset, 4, 0, 2},   {chipset, 6, 0, 7},       {chipset, 8, 0, {}},
      {processor, 3, 0, 6}, {processor, 1, 0, 1}, {processor, 256, 0, {}},  {ide, 0, 1, 2},
      {ide, 1, 0, 1},       {ide, 1, 1, 3},       {ide, 0x80000000, 0, {}}, {second_ide, 1, 0, 5},
  };
  for (const auto& [controller, channel, device, port] : cases) {
    EXPECT_EQ(controller.PortOf(channel, device), port) << channel << " " << device;
  }
}

class StoragePortTest : public FirmwareTest {
 protected:
  struct Drive : EFI_DISK_INFO_PROTOCOL {
    uint32_t channel = 0;
    Bytes identify = IdentifyData({{83, 0x400}, {100, 0x6030}, {101, 0x3A38}});
    EFI_STATUS which_ide_status = EFI_SUCCESS;
  };

  StoragePortTest() {
    firmware.hardware.cpuid_leaves[kExtendedSignatureLeaf] = {0x660F51, 0x20000000};
    bridge_.Pci.Read = [](auto*, auto, uint64_t, size_t, void*) EFIAPI { return EFI_SUCCESS; };
    firmware.protocols.Provide(&bridge_);
  }

  Drive& Add(uint32_t channel, uint8_t device = 17, uint8_t function = 0) {
    Drive& drive = drives_.emplace_back();
    drive.channel = channel;
    drive.Interface = EFI_DISK_INFO_AHCI_INTERFACE_GUID;
    drive.WhichIde = [](auto* self, uint32_t* found, uint32_t*) EFIAPI {
      *found = static_cast<Drive*>(self)->channel;
      return static_cast<Drive*>(self)->which_ide_status;
    };
    drive.Identify = [](auto* self, void* data, uint32_t* size) EFIAPI {
      const Bytes& bytes = static_cast<Drive*>(self)->identify;
      if (std::exchange(*size, bytes.size()) < bytes.size()) return EFI_BUFFER_TOO_SMALL;
      std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(data));
      return bytes.empty() ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    };
    const DevicePath path =
        PathOf({{kPciNode, {function, device}}, {kSataNode, {static_cast<uint8_t>(channel), 0}}});
    firmware.protocols.Provide<EFI_DISK_INFO_PROTOCOL>(&drive,
                                                       firmware.protocols.ProvidePath(path.view()));
    return drive;
  }

  static std::vector<std::string> Listed() {
    RegisterDriverStrings();
    BuildStoragePortItems();
    std::vector<std::string> texts;
    for (size_t port = 0; port < kStoragePortCount; ++port) {
      const std::u16string text = GetStoragePortItem(port);
      if (!text.ends_with(u"N/A")) texts.push_back(ToUtf8(StripColorCodes(text)));
    }
    return texts;
  }

 private:
  EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL bridge_ = {};
  std::deque<Drive> drives_;
};

TEST_F(StoragePortTest, ADriveThatCannotBePlacedOrReadIsLeftOut) {
  Add(0).identify.resize(600);
  Add(1).identify[1] = 0x85;
  Add(2).which_ide_status = EFI_UNSUPPORTED;
  Add(3).identify.clear();
  Add(4).Interface = {};
  Add(5, 31, 2);
  EXPECT_THAT(Listed(), testing::ElementsAre("SATA6G_1: A B (500.1GB)", "SATA6G_7: A B ATAPI"));

  firmware.hardware.cpuid_leaves[kExtendedSignatureLeaf].ebx = 0;
  EXPECT_THAT(Listed(), testing::IsEmpty());
}

// A controller of one namespace that answers Identify with the model it was given.
struct NvmeController : EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL {
  EFI_NVM_EXPRESS_PASS_THRU_MODE mode = {.IoAlign = 4096};
  std::string model;
  EFI_STATUS status = EFI_SUCCESS;
  EFI_DISK_INFO_PROTOCOL disk = {.Interface = EFI_DISK_INFO_NVME_INTERFACE_GUID};
  EFI_BLOCK_IO_MEDIA media = {.MediaPresent = true, .BlockSize = 4096, .LastBlock = 122'096'645};
  EFI_BLOCK_IO_PROTOCOL block_io = {.Media = &media};

  NvmeController(FakeFirmware& firmware, uint8_t device, std::string_view name) : model(name) {
    Mode = &mode;
    PassThru = [](Self* self, uint32_t, EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET* packet,
                  EFI_EVENT) EFIAPI {
      auto& controller = *static_cast<NvmeController*>(self);
      const EFI_NVM_EXPRESS_COMMAND& command = *packet->NvmeCmd;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(packet->TransferBuffer) % 4096, 0u);
      if (command.Cdw0 != 0x06 || command.Cdw10 != 1 || packet->TransferLength != 4096) {
        return EFI_UNSUPPORTED;
      }
      auto* data = static_cast<char*>(packet->TransferBuffer);
      std::fill_n(data, 4096, ' ');
      std::copy(controller.model.begin(), controller.model.end(), data + 24);
      return controller.status;
    };
    const Node pci = {kPciNode, {0, device}};
    firmware.protocols.Provide(this, firmware.protocols.ProvidePath(PathOf({pci}).view()));
    const EFI_HANDLE drive =
        firmware.protocols.ProvidePath(PathOf({pci, {kNvmeNode, Bytes(12, 1)}}).view());
    firmware.protocols.Provide(&disk, drive);
    firmware.protocols.Provide(&block_io, drive);
  }
};

TEST_F(StoragePortTest, AnNvmeDriveOfTheProcessorIsOnTheFirstM2Socket) {
  NvmeController controller(firmware, 17, "Veltra NV 500\x1b[;42;m");
  EXPECT_THAT(Listed(), testing::ElementsAre("M.2_1: Veltra NV 500 [;42;m (500.1GB)"));

  controller.status = EFI_DEVICE_ERROR;
  EXPECT_THAT(Listed(), testing::IsEmpty());
}

TEST_F(StoragePortTest, AChipsetOnNoKnownPortEndsTheScan) {
  ChipsetDescriptorProtocol::Record record = {.bus_index = 19, .pci_id = 0x43B01022};
  ChipsetDescriptorProtocol chipset = {.record = &record};
  firmware.protocols.Provide(&chipset);
  Add(6, 2, 4);
  Add(0);
  EXPECT_THAT(Listed(), testing::ElementsAre("SATA6G_1: A B (500.1GB)", "M.2_2: A B (500.1GB)"));
  record.bus_index = 20;
  EXPECT_THAT(Listed(), testing::IsEmpty());
}

}  // namespace
}  // namespace orvo::test
