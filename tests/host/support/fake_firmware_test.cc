// The parts of the fake firmware whose faults would let other tests pass wrongly.
#include "platform/uefi/protocol.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using FakeFirmwareTest = FirmwareTest;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr EFI_GUID kSomething = Guid("11111111-2222-3333-4444-555555555555");

// Makes four mistakes and expects one message for each, in a fixed order: the wrong free, the 24
// bytes, the event and the installed protocol. It has a firmware of its own instead of the
// fixture's, because it calls Shutdown itself and wants complaints.
TEST(FakeFirmwareLifeTest, ItTellsWhatWasLeaked) {
  FakeFirmware firmware;
  void* block = nullptr;
  EFI_EVENT event = nullptr;
  EFI_HANDLE handle = nullptr;
  Boot().AllocatePool(EfiBootServicesData, 24, &block);
  Boot().CreateEvent(EVT_TIMER, 0, nullptr, nullptr, &event);
  Boot().InstallProtocolInterface(&handle, &kSomething, EFI_NATIVE_INTERFACE, nullptr);
  // The address of a local variable, which no pool allocation can have returned.
  Boot().FreePool(&handle);
  EXPECT_THAT(firmware.Shutdown(), ElementsAre(HasSubstr("not from the pool"), HasSubstr("24"),
                                               HasSubstr("Events"), HasSubstr("11111111")));
}

// Keys from Type can be read at once, while those from TypeWhenWaiting come only when the program
// waits. That is why the loop that drains the input sees x but neither a nor b.
TEST_F(FakeFirmwareTest, ScriptedKeysSurviveDrainingAndAnEndlessWaitIsCutOff) {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  EFI_INPUT_KEY key;
  size_t index = 0;
  firmware.keyboard.Type(u"x");
  firmware.keyboard.TypeWhenWaiting(u"ab");
  while (!Failed(input->ReadKeyStroke(input, &key))) EXPECT_EQ(key.UnicodeChar, u'x');

  ASSERT_EQ(Boot().WaitForEvent(1, &input->WaitForKey, &index), EFI_SUCCESS);
  ASSERT_EQ(input->ReadKeyStroke(input, &key), EFI_SUCCESS);
  EXPECT_EQ(key.UnicodeChar, u'a');
  {
    const ScopedTpl raised(TPL_CALLBACK);
    // Waiting is not allowed above TPL_APPLICATION, so code at a raised level has to poll. The
    // loop below ends because polling brings the next scripted key as well.
    EXPECT_EQ(Boot().WaitForEvent(1, &input->WaitForKey, &index), EFI_UNSUPPORTED);
    while (Failed(input->ReadKeyStroke(input, &key))) continue;
    EXPECT_EQ(key.UnicodeChar, u'b');
  }
  // No keys are left, so only the limit can end this wait. The raised level must be over by now,
  // or the call would return EFI_UNSUPPORTED instead of waiting.
  firmware.events.time_limit = Seconds(1);
  EXPECT_THROW(Boot().WaitForEvent(1, &input->WaitForKey, &index), Halted);
}

// Keeps its settings in a block, as most drivers do.
struct BlockDriver : EFI_HII_CONFIG_ACCESS_PROTOCOL {
  BlockDriver() : EFI_HII_CONFIG_ACCESS_PROTOCOL{Extract, Route} {}

  static EFI_STATUS EFIAPI Extract(Self* self, const char16_t* request, const char16_t** progress,
                                   char16_t** results) {
    // The protocol is the base of the driver, so the pointer that the caller passes back can be
    // cast to reach the block.
    const Bytes& block = static_cast<BlockDriver*>(self)->block;
    return Firmware().routing.BlockToConfig(request, block.data(), block.size(), results, progress);
  }

  static EFI_STATUS EFIAPI Route(Self* self, const char16_t* text, const char16_t** progress) {
    Bytes& block = static_cast<BlockDriver*>(self)->block;
    // A copy, because ConfigToBlock takes the size by pointer and may write to it.
    size_t size = block.size();
    return Firmware().routing.ConfigToBlock(text, block.data(), &size, progress);
  }

  Bytes block = {1, 2, 3};
};

TEST_F(FakeFirmwareTest, ConfigurationIsRoutedByDevicePath) {
  BlockDriver driver;
  DevicePath path;
  path.Append(kHardwareVendorNode, BytesOf(kSomething));
  // The driver goes on the handle that carries the path, since the path in a request is what
  // selects the driver.
  firmware.protocols.Provide(&driver, firmware.protocols.ProvidePath(path.view()));
  auto* routing = LocateProtocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  const char16_t* progress = nullptr;

  const std::u16string request = ConfigHeader(kSomething, u"S", path.view()) + u"&OFFSET=1&WIDTH=2";
  char16_t* results = nullptr;
  ASSERT_EQ(routing->ExtractConfig(routing, request.c_str(), &progress, &results), EFI_SUCCESS);
  // The two bytes from offset 1 are 2 and 3, written as one number with the low byte last: 0302.
  // PoolPtr takes over the returned string and frees it.
  EXPECT_EQ(PoolPtr<char16_t>(results).get(), request + u"&VALUE=0302");
  // An odd number of digits in mixed case is accepted: aBc is 0x0ABC, stored as BC, 0A. The byte
  // before the offset keeps its 1.
  EXPECT_EQ(routing->RouteConfig(routing, (request + u"&VALUE=aBc").c_str(), &progress),
            EFI_SUCCESS);
  EXPECT_THAT(driver.block, ElementsAre(1, 0xBC, 0x0A));

  DevicePath elsewhere;
  // Same GUID and name in the header but another path, so no driver may be found.
  elsewhere.Append(kHardwareVendorNode, BytesOf(EFI_GUID{}));
  const std::u16string stray = ConfigHeader(kSomething, u"S", elsewhere.view());
  EXPECT_EQ(routing->RouteConfig(routing, stray.c_str(), &progress), EFI_NOT_FOUND);
}

// Collects the notices in the order in which they come; Notice is a plain function and gets no
// context to store them in.
ModuleState<std::vector<EFI_HII_DATABASE_NOTIFY_TYPE>> g_notices;

EFI_STATUS EFIAPI Notice(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*, EFI_HII_HANDLE,
                         EFI_HII_DATABASE_NOTIFY_TYPE type) {
  g_notices->push_back(type);
  return EFI_SUCCESS;
}

TEST_F(FakeFirmwareTest, AnUpdateReplacesTheFormsAndKeepsTheStrings) {
  constexpr std::array kTypes = {EFI_HII_DATABASE_NOTIFY_NEW_PACK,
                                 EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
                                 EFI_HII_DATABASE_NOTIFY_ADD_PACK};
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  // A registration covers one type of notice, so each needs its own. They ask for form packages
  // only, which keeps the strings out of the list.
  for (const EFI_HII_DATABASE_NOTIFY_TYPE type : kTypes) {
    EFI_HANDLE registration = nullptr;
    database->RegisterPackageNotify(database, EFI_HII_PACKAGE_FORMS, nullptr, Notice, type,
                                    &registration);
  }
  const Bytes strings = MakeStringPackage({"en-US", {{1, u"English"}, {7, u"Seven"}}});
  const Bytes forms = MakePackage(EFI_HII_PACKAGE_FORMS, Bytes{2, 2});
  const EFI_HII_HANDLE handle = firmware.hii.Add(
      MakePackageList(kSomething, {MakePackage(EFI_HII_PACKAGE_FORMS, Bytes{1}), strings}));
  // The update brings forms but no strings: the old forms are removed and the new ones added, in
  // that order, after the notice for the first package list.
  database->UpdatePackageList(database, handle, MakePackageList(kSomething, {forms}).data());
  EXPECT_THAT(*g_notices, testing::ElementsAreArray(kTypes));

  const Bytes expected = MakePackageList(kSomething, {forms, strings});
  Bytes exported(expected.size());
  // Exactly the expected size, so a longer export would fail with EFI_BUFFER_TOO_SMALL before the
  // contents are compared.
  size_t size = exported.size();
  EXPECT_EQ(database->ExportPackageLists(database, handle, &size, exported.data()), EFI_SUCCESS);
  EXPECT_EQ(exported, expected);
}

}  // namespace
}  // namespace orvo::test
