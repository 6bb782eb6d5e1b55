#include "setup_app/update/bios_image.h"

#include "tests/host/update/update_rig.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using BiosImageTest = FirmwareTest;

TEST_F(BiosImageTest, TheCarriedDriverServesAnAcceptedImageForAsLongAsItIsHeld) {
  UpdateRig rig;
  {
    CarriedDriver driver;
    ASSERT_EQ(AdmitBiosImage(rig.file, driver), ImageVerdict::kAccepted);
    EXPECT_FALSE(rig.found_resident);
    EXPECT_EQ(LocateFlashProtocol(), &rig.carried.protocol);
    EXPECT_THAT(rig.resident.validated, ElementsAre(rig.file.data()));
    EXPECT_THAT(rig.carried.validated, ElementsAre(rig.file.data()));
  }
  EXPECT_TRUE(rig.IsAsAtFirst());
}

TEST_F(BiosImageTest, WithoutAResidentFlashProtocolNoDriverIsEverLoaded) {
  UpdateRig rig;
  rig.resident_protocol.Withdraw();
  CarriedDriver driver;
  EXPECT_EQ(AdmitBiosImage(rig.file, driver), ImageVerdict::kNotABios);
  EXPECT_EQ(Firmware().faults.calls(Service::kLoadImage), 0);
  EXPECT_EQ(rig.starts, 0);
  EXPECT_EQ(LocateFlashProtocol(), nullptr);
}

TEST_F(BiosImageTest, ARefusalAtAnyStepLeavesThePlatformAsItWas) {
  struct Case {
    const char* name;
    void (*arrange)(UpdateRig&);
    ImageVerdict verdict;
    int starts;
  };
  const Case cases[] = {
      {"the platform refuses", [](UpdateRig& rig) { rig.resident.accepts = false; },
       ImageVerdict::kNotProper, 0},
      {"not loaded",
       [](UpdateRig&) { Firmware().faults.FailNext(Service::kLoadImage, EFI_ACCESS_DENIED); },
       ImageVerdict::kNotABios, 0},
      {"the platform's is in use",
       [](UpdateRig&) {
         Firmware().faults.FailNext(Service::kUninstallProtocol, EFI_ACCESS_DENIED);
       },
       ImageVerdict::kNotABios, 0},
      {"fails after installing", [](UpdateRig& rig) { rig.start_status = EFI_DEVICE_ERROR; },
       ImageVerdict::kNotABios, 1},
      {"installs nothing", [](UpdateRig& rig) { rig.installs = false; }, ImageVerdict::kNotProper,
       1},
      {"the carried refuses", [](UpdateRig& rig) { rig.carried.accepts = false; },
       ImageVerdict::kNotProper, 1},
      {"has no record", [](UpdateRig& rig) { rig.carried.protocol.info = nullptr; },
       ImageVerdict::kNotProper, 1},
  };
  UpdateRig rig;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    rig.resident.accepts = rig.carried.accepts = rig.installs = true;
    rig.start_status = EFI_SUCCESS;
    rig.starts = 0;
    test.arrange(rig);
    CarriedDriver driver;
    EXPECT_EQ(AdmitBiosImage(rig.file, driver), test.verdict);
    EXPECT_EQ(rig.starts, test.starts);
    EXPECT_TRUE(rig.IsAsAtFirst());
  }
}

TEST_F(BiosImageTest, AFlaggedDriverIsUnloadedAndNeverStarted) {
  const UpdateRig rig(EFI_SECURITY_VIOLATION);
  CarriedDriver driver;
  EXPECT_EQ(AdmitBiosImage(rig.file, driver), ImageVerdict::kNotABios);
  EXPECT_EQ(rig.starts, 0);
  EXPECT_TRUE(rig.IsAsAtFirst());
}

TEST_F(BiosImageTest, NothingSeesAFileThatIsShortOrHasItsDriverBeyondItsClaim) {
  const UpdateRig rig;
  const Bytes volume = UpdaterVolume({SectionOf(EFI_SECTION_PE32, rig.program)});
  Bytes short_file = CapsuleOf(Joined({volume, Bytes(1)}));
  short_file.pop_back();
  const Bytes with_a_rider = Joined({CapsuleOf(Bytes(8)), volume}, 4096);

  CarriedDriver driver;
  EXPECT_EQ(AdmitBiosImage(short_file, driver), ImageVerdict::kNotABios);
  EXPECT_EQ(AdmitBiosImage(with_a_rider, driver), ImageVerdict::kNotABios);
  EXPECT_TRUE(rig.resident.validated.empty());

  // A file that is merely padded is searched from its first byte on.
  const Bytes padded = Joined({CapsuleOf(Joined({Bytes(4096 - 32), volume})), Bytes(8)});
  EXPECT_EQ(AdmitBiosImage(padded, driver), ImageVerdict::kAccepted);
}

}  // namespace
}  // namespace orvo::test
