#include "core/boot/launch.h"

#include "core/engine/engine_state.h"
#include "core/seams/forms_engine.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/status_code.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LaunchTest : public BootTest {
 protected:
  EFI_STATUS BootPath(const DevicePath& path) {
    SetOption(u"Boot", 1, {kActive, u"One", path, std::nullopt, {1, 2, 3}});
    Post();
    return BootOptionByNumber(1);
  }

  DevicePath AddVolume(uint8_t port) {
    const DevicePath path = PathOf({{kSataNode, {port, 0}}, PartitionNode(port)});
    ProvideFileSystem(disks.Add(path));
    return path;
  }

  void AddProgram(const DevicePath& volume, std::u16string_view file, EFI_STATUS status) {
    firmware.images.Add(ConcatDevicePaths(volume.view(), PathOf({FileNode(file)}).view()).view(),
                        [status] { return status; });
  }

  FakeDisks disks;
};

TEST_F(LaunchTest, AProgramRunsAtApplicationLevelAndLeavesNoTrace) {
  firmware.images.Add(ProgramPath(1).view(), [this] {
    EXPECT_EQ(firmware.events.tpl(), TPL_APPLICATION);
    EXPECT_EQ(firmware.events.signals(EFI_EVENT_GROUP_READY_TO_BOOT), 1);
    EXPECT_EQ(firmware.protocols.installs(BEFORE_BOOT_GUID), 1);
    EXPECT_EQ(firmware.variables.Get<uint16_t>(kBootCurrent), 1);
    EXPECT_EQ(Engine().PostState, PostState::kBooting);
    return EFI_ABORTED;
  });
  Engine().PostState = PostState::kInSetup;
  const size_t events = firmware.events.live_events();
  const ScopedTpl in_callback(TPL_CALLBACK);

  EXPECT_EQ(BootPath(ProgramPath(1)), EFI_ABORTED);
  EXPECT_EQ(firmware.images.launches().at(0).load_options, (Bytes{1, 2, 3}));
  EXPECT_THAT(firmware.log.error_codes(), ElementsAre(EFI_SW_DXE_BS_EC_BOOT_OPTION_FAILED));
  EXPECT_EQ(firmware.protocols.installs(AFTER_BOOT_GUID), 1);
  EXPECT_FALSE(firmware.variables.Has(kBootCurrent));
  EXPECT_EQ(Engine().PostState, PostState::kInSetup);
  EXPECT_EQ(firmware.events.tpl(), TPL_CALLBACK);
  EXPECT_EQ(firmware.events.live_events(), events);
}

TEST_F(LaunchTest, ShortPathsAreExpandedAndOnlyAWholeVolumeFallsBackToItsDefaultFile) {
  AddVolume(1);
  const DevicePath volume = AddVolume(2);
  AddProgram(volume, u"os", EFI_SUCCESS);
  AddProgram(volume, EFI_REMOVABLE_MEDIA_FILE_NAME, EFI_TIMEOUT);

  EXPECT_EQ(BootPath(PathOf({PartitionNode(2), FileNode(u"os")})), EFI_SUCCESS);
  EXPECT_EQ(BootPath(PathOf({PartitionNode(2)})), EFI_TIMEOUT);
  EXPECT_EQ(BootPath(PathOf({PartitionNode(2), FileNode(u"gone")})), EFI_NOT_FOUND);
  EXPECT_EQ(BootPath(PathOf({PartitionNode(3), FileNode(u"os")})), EFI_NOT_FOUND);
  EXPECT_EQ(BootPath(PathOf({{kHardDriveNode, {1}}})), EFI_NOT_FOUND);
  EXPECT_EQ(firmware.log.error_codes().back(), EFI_SW_DXE_BS_EC_BOOT_OPTION_LOAD_ERROR);
}

TEST_F(LaunchTest, ARefusedImageIsExplainedAndARepairedDeviceTriedAgain) {
  struct : FormsEngine {
    EFI_STATUS RepairDeviceHealth(DevicePathView) override { return EFI_SUCCESS; }
  } forms;
  firmware.keyboard.WhenWaiting(
      {[this] { EXPECT_TRUE(firmware.console.Shows("Secure Boot Violation")); }, Key(u'\r')});
  Seam<FormsEngine>::Connect(forms);
  firmware.images.Add(ProgramPath(1).view());
  firmware.faults.FailNext(Service::kLoadImage, EFI_ACCESS_DENIED);

  EXPECT_EQ(BootPath(ProgramPath(1)), EFI_SUCCESS);
  EXPECT_EQ(firmware.keyboard.unread(), 0);
}

TEST_F(LaunchTest, AChosenEntryThatCannotStartIsNamedWithTheReasonUntilAKey) {
  firmware.images.Add(ProgramPath(1).view());
  // Padded, as drives' names are.
  SetOption(u"Boot", 1, {kActive, u"One  ", ProgramPath(1), std::nullopt, {}});
  Post();
  firmware.faults.FailNext(Service::kLoadImage, EFI_NOT_FOUND);
  EXPECT_EQ(BootNowByIndex(0, BootChoice::kInTurn), EFI_NOT_FOUND);
  EXPECT_FALSE(firmware.console.Shows("cannot start"));

  struct Case {
    EFI_STATUS load;
    const char* shown;
  };
  for (const Case& failure : {
           Case{EFI_NOT_FOUND, "One cannot start: not found."},
           Case{EFI_LOAD_ERROR, "One cannot start: not a valid image."},
           Case{EFI_OUT_OF_RESOURCES, "One cannot start: EFI_OUT_OF_RESOURCES."},
       }) {
    firmware.keyboard.WhenWaiting(
        {[this, &failure] { EXPECT_TRUE(firmware.console.Shows(failure.shown)) << failure.shown; },
         Key(u' ')});
    firmware.faults.FailNext(Service::kLoadImage, failure.load);
    EXPECT_EQ(BootNowByIndex(0), failure.load);
    EXPECT_EQ(firmware.keyboard.unread(), 0);
  }
}

TEST_F(LaunchTest, FileSystemsAreTriedQuietlyUntilOneSucceeds) {
  EXPECT_EQ(BootFromFileSystems(u"shell"), EFI_UNSUPPORTED);
  AddVolume(1);
  AddProgram(AddVolume(2), u"shell", EFI_ABORTED);
  AddProgram(AddVolume(3), u"shell", EFI_SUCCESS);
  AddProgram(AddVolume(4), u"shell", EFI_SUCCESS);

  EXPECT_EQ(BootFromFileSystems(u"shell"), EFI_SUCCESS);
  EXPECT_EQ(firmware.images.launches().size(), 2);
  EXPECT_THAT(firmware.log.error_codes(), IsEmpty());
}

TEST_F(LaunchTest, AShellFromTheFirmwareVolumeGetsACleanConsole) {
  firmware.console.SetModes({{80, 25}, {0, 0}, {100, 31}, {128, 40}});
  DevicePath shell(*DevicePathView::OfHandle(firmware.images.driver().DeviceHandle));
  shell.Append(kFirmwareFileNode, BytesOf(kShellFile));
  firmware.images.Add(shell.view(), [this] {
    EXPECT_FALSE(firmware.console.mode().CursorVisible);
    SignalProtocolEvent(Guid("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"));
    EXPECT_TRUE(firmware.console.mode().CursorVisible);
    EXPECT_EQ(firmware.console.mode().Mode, 3);
    return EFI_SUCCESS;
  });
  EXPECT_EQ(BootFvFile(kShellFile), EFI_SUCCESS);
}

}  // namespace
}  // namespace orvo::test
