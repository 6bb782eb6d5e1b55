// What owns pool blocks, protocols and the state of modules.
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/pages.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using OwnersTest = FirmwareTest;
using testing::ElementsAre;

constexpr EFI_GUID kSomething = Guid("11111111-2222-3333-4444-555555555555");

TEST_F(OwnersTest, ABufferGrowsWithZerosOrStaysAsItWas) {
  Buffer buffer = Buffer::CopyOf(Bytes{1, 2});
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(ReallocCopy(buffer, 3));
  EXPECT_THAT(ToBytes(buffer.view()), ElementsAre(1, 2));
  EXPECT_TRUE(ReallocCopy(buffer, 3));
  EXPECT_THAT(ToBytes(buffer.view()), ElementsAre(1, 2, 0));
  EXPECT_EQ(firmware.pool.live_blocks(), 1);
}

TEST_F(OwnersTest, TruncatedPagesGoBackInTheCountThatTheyCameIn) {
  PageBlock pages = PageBlock::Allocate(3 * EFI_PAGE_SIZE);
  pages.Truncate(EFI_PAGE_SIZE + 1);
  EXPECT_EQ(pages.size(), EFI_PAGE_SIZE + 1);
  pages.Truncate(0);
  EXPECT_FALSE(pages);
  EXPECT_EQ(firmware.pool.live_blocks(), 1);
  pages = PageBlock::Allocate(1);
  EXPECT_EQ(firmware.pool.live_blocks(), 1);
  pages = {};
  EXPECT_EQ(firmware.pool.live_blocks(), 0);
}

TEST_F(OwnersTest, PublishedProtocolsAreListedWhileTheyLive) {
  {
    std::array<PublishedProtocol, 3> published;
    for (PublishedProtocol& protocol : published) protocol.Install(kSomething, &protocol);
    EXPECT_THAT(HandlesWith(kSomething),
                ElementsAre(published[0].handle(), published[1].handle(), published[2].handle()));
  }
  EXPECT_THAT(HandlesWith(kSomething), testing::IsEmpty());
}

TEST_F(OwnersTest, AFileIsReadFromTheVolumeThatHasIt) {
  Buffer data;
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_NOT_FOUND);
  firmware.volume.AddSection(kSomething, EFI_SECTION_PE32, Bytes{1});
  firmware.volume.AddRawFile(kSomething, Bytes{2});
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_SUCCESS);
  EXPECT_THAT(ToBytes(data.view()), ElementsAre(2));
}

TEST_F(OwnersTest, AFileReadIntoPagesHoldsItsRawSectionAlone) {
  PagedFile data;
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_NOT_FOUND);
  firmware.volume.AddSection(kSomething, EFI_SECTION_PE32, Bytes{1});
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_NOT_FOUND);
  firmware.volume.AddRawFile(kSomething, Bytes{2, 3, 4});
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_SUCCESS);
  EXPECT_THAT(ToBytes(data.view()), ElementsAre(2, 3, 4));

  firmware.faults.FailNext(Service::kReadSection, EFI_DEVICE_ERROR);
  EXPECT_EQ(ReadFvFile(kSomething, data), EFI_NOT_FOUND);
  EXPECT_FALSE(data);
}

ModuleState<Buffer> g_older;

struct Reviver {
  ~Reviver() { *g_older = Buffer::Allocate(1); }
};

ModuleState<Reviver> g_reviver;

TEST_F(OwnersTest, AStateThatADestructorBringsBackIsReleasedToo) {
  *g_reviver;
  *g_older = Buffer::Allocate(5);
  ReleaseModuleStates();
  EXPECT_EQ(firmware.pool.live_blocks(), 0);
  EXPECT_FALSE(*g_older);
}

}  // namespace
}  // namespace orvo::test
