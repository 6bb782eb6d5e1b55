#include "platform/uefi/device_path.h"

#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using DevicePathTest = FirmwareTest;

const Bytes kPciPath = {1, 1, 6, 0, 0, 3, 0x7F, 0xFF, 4, 0};

TEST_F(DevicePathTest, APathMustReachItsEndInsideTheBytes) {
  const Bytes malformed[] = {
      {},
      {1, 1, 6, 0, 0, 3},
      {1, 1, 0, 0, 0x7F, 0xFF, 4, 0},
      {1, 1, 3, 0, 0x7F, 0xFF, 4, 0},
      {1, 1, 9, 0, 0x7F, 0xFF, 4, 0},
      {0x7F, 0x01, 4, 0},
      {0x7F, 0xFF, 5, 0, 0},
  };
  for (const Bytes& bytes : malformed) {
    EXPECT_FALSE(DevicePathView::Check(bytes)) << testing::PrintToString(bytes);
  }
  Bytes followed = kPciPath;
  followed.push_back(0xEE);
  EXPECT_EQ(ToBytes(DevicePathView::Check(followed).value().bytes()), kPciPath);
}

TEST_F(DevicePathTest, AFileNodeFollowsTheDevicesPathIfThereIsOne) {
  const EFI_HANDLE disk = firmware.protocols.ProvidePath(*DevicePathView::Check(kPciPath));
  EXPECT_EQ(ToBytes(AppendFilePathNode(disk, u"a")->view().bytes()),
            Bytes({1, 1, 6, 0, 0, 3, 4, 4, 8, 0, 'a', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(AppendFilePathNode(ImageHandle(), u"a")->view().front().kind, kFilePathNode);
  EXPECT_FALSE(AppendFilePathNode(disk, std::u16string(40'000, u'a')));
}

}  // namespace
}  // namespace orvo::test
