#include "forms/questions/passwords.h"
#include "core/hooks/hooks.h"
#include "core/passwords/password_checks.h"
#include "core/passwords/password_encoding.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/system_access.h"
#include "tests/support/engine_test.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;

constexpr std::u16string_view kTwentyCharacters = u"abcdefghij0123456789";

StoredPassword Encoded(std::u16string_view text) {
  return ByteReader(DuplicateEncodedPassword(text, sizeof(StoredPassword)).view())
      .Read<StoredPassword>();
}

class PasswordTest : public FirmwareTest {
 protected:
  PasswordTest() { firmware.protocols.Provide(&policy); }

  void Start(std::u16string_view user, std::u16string_view administrator) {
    StartWith(BytesOf(PasswordRecord{Encoded(user), Encoded(administrator)}));
  }

  void StartWith(ByteView record) {
    firmware.Restart();
    firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, record);
    ASSERT_EQ(StartEngine(), EFI_SUCCESS);
    Engine().PostKeyTimer.Close();
  }

  void Type(std::u16string_view keys) { firmware.keyboard.TypeWhenWaiting(keys); }

  std::optional<SystemAccess> Published() {
    return firmware.variables.Get<SystemAccess>(kSystemAccessVariable);
  }

  BootPolicyProtocol policy = {.fast_boot = 1};
};

TEST_F(PasswordTest, TheEncodingIgnoresCaseAndNothingElse) {
  EXPECT_EQ(Encoded(u"Secret"), Encoded(u"sECRET"));
  EXPECT_NE(Encoded(u"Secret"), Encoded(u"Secret "));
  EXPECT_NE(Encoded(kTwentyCharacters), Encoded(kTwentyCharacters.substr(0, 19)));
  EXPECT_EQ(Encoded(u""), StoredPassword{});
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(DuplicateEncodedPassword(u"Secret", sizeof(StoredPassword)));
}

TEST_F(PasswordTest, TheLevelFollowsFromWhichPasswordsAreSetAndWhichIsGiven) {
  const struct {
    std::u16string_view user, administrator, at_post, before_setup;
    Access level;
  } cases[] = {
      {u"", u"", u"", u"", Access::kAdministrator},
      {u"", u"boss", u"", u"\r\rBoss\r", Access::kAdministrator},
      {u"guest", u"", u"\r\rguest\r", u"", Access::kAdministrator},
      {u"guest", u"boss", u"GUESS\bT\r", u"", Access::kUser},
      {u"same", u"same", u"same\r", u"", Access::kAdministrator},
      {kTwentyCharacters, u"boss", u"abcdefghij0123456789X\r", u"", Access::kUser},
  };
  for (const auto& [user, administrator, at_post, before_setup, level] : cases) {
    SCOPED_TRACE(ToUtf8(user) + "/" + ToUtf8(administrator));
    Start(user, administrator);
    Type(at_post);
    EXPECT_EQ(CheckUserPassword(), !at_post.empty());
    Type(before_setup);
    CallHook(HOOK_BEFORE_SETUP);
    EXPECT_EQ(firmware.keyboard.unread(), 0);
    EXPECT_EQ(Engine().AccessLevel, level);
    EXPECT_EQ(Published(),
              level == Access::kUser ? SystemAccess::kUser : SystemAccess::kAdministrator);
  }
}

TEST_F(PasswordTest, AnAccessVariableThatTheOperatingSystemHasLeftGivesWay) {
  firmware.variables.Set(kSystemAccessVariable, kStoredRuntime, SystemAccess::kAdministrator);
  Start(u"guest", u"boss");
  Type(u"guest\r");
  CheckAdminPassword();
  EXPECT_EQ(Published(), SystemAccess::kUser);
}

TEST_F(PasswordTest, AUserDoesNotPassWhileTheFormsCannotBeTold) {
  Start(u"guest", u"boss");
  firmware.variables.Protect(kSystemAccessVariable);
  Type(u"guest\rboss\r");
  CheckAdminPassword();
  EXPECT_EQ(Engine().AccessLevel, Access::kAdministrator);
}

TEST_F(PasswordTest, TheUserPasswordPassesThePromptBeforeSetupAtItsOwnLevel) {
  Start(u"guest", u"boss");
  firmware.protocols.Withhold(KeyCodeProtocol::kGuid);
  Type(u"guest\r");
  CheckAdminPassword();
  EXPECT_EQ(Published(), SystemAccess::kUser);
  for (const EFI_GUID& event :
       {kPasswordPromptStarts, kUserPasswordAccepted, kPasswordPromptEnds}) {
    EXPECT_EQ(firmware.protocols.installs(event), 1);
  }
}

TEST_F(PasswordTest, ARecordMayHoldThePlainText) {
  const PasswordRecord record{.user = {u'O', u'L', u'D'}};
  StartWith(BytesOf(record));
  Type(u"old\r");
  EXPECT_TRUE(CheckUserPassword());
}

// Only a record that is not there means no passwords. One of another size, or one that cannot be
// read, asks for both, says why, and opens only with a password that it holds whole.
TEST_F(PasswordTest, ARecordThatIsDamagedOrCannotBeReadLocksAndSaysWhy) {
  const Bytes whole = ToBytes(BytesOf(PasswordRecord{Encoded(u"guest"), Encoded(u"boss")}));
  Bytes longer = whole;
  longer.push_back(0);
  const struct {
    const char* name;
    Bytes record;
    std::u16string_view password;
    Access level;
  } cases[] = {
      {"torn", Bytes(whole.begin(), whole.end() - 1), u"guest", Access::kUser},
      {"longer", longer, u"boss", Access::kAdministrator},
      {"too short for both", Bytes(whole.begin(), whole.begin() + 60), u"", Access::kNone},
      {"unreadable", whole, u"", Access::kNone},
  };
  StartWith(whole);
  for (const auto& [name, record, password, level] : cases) {
    SCOPED_TRACE(name);
    firmware.variables.Set(kSetupEngineVariable, kStoredBootOnly, record);
    if (name == std::string_view("unreadable")) firmware.variables.Break(kSetupEngineVariable);
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    Engine().AccessLevel = Access::kNone;
    firmware.variables.ClearWrites();
    firmware.events.time_limit = firmware.events.now() + Seconds(10);
    bool warned = false;
    firmware.keyboard.WhenWaiting(
        {[&] { warned = firmware.console.Shows("The stored passwords are damaged"); }, Key(u'\r')});
    if (level != Access::kNone) {
      Type(std::u16string(password) + u"\r");
      EXPECT_TRUE(CheckUserPassword());
    } else {
      Type(u"guest\r\rboss\r\rx\r");
      EXPECT_THROW(CheckUserPassword(), Halted);
    }
    EXPECT_EQ(firmware.keyboard.unread(), 0);
    EXPECT_EQ(Engine().AccessLevel, level);
    EXPECT_TRUE(warned);
    EXPECT_EQ(firmware.variables.WritesTo(kSetupEngineVariable), 0);
    EXPECT_EQ(firmware.variables.Value(kSetupEngineVariable), record);
  }

  firmware.Restart();
  firmware.events.time_limit = firmware.events.now() + Seconds(10);
  firmware.variables.Remove(kSetupEngineVariable);
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  EXPECT_FALSE(CheckUserPassword());
  CheckAdminPassword();
  EXPECT_EQ(Engine().AccessLevel, Access::kAdministrator);
}

TEST_F(PasswordTest, SetupTakesARecordOfOldAsPostDoesAndStoresTheDigest) {
  StartWith(BytesOf(PasswordRecord{.user = {u'O', u'L', u'D'}}));
  ControlRecord question{.variable = var::kPasswords};
  question.value_offset = offsetof(PasswordRecord, user);
  question.value_width = sizeof(StoredPassword);
  EXPECT_TRUE(IsCurrentPassword(question, u"old"));
  EXPECT_FALSE(IsCurrentPassword(question, u"ol"));
  ASSERT_EQ(WritePassword(question, u"new"), EFI_SUCCESS);
  const ByteView field =
      Clip(CachedBytes(var::kPasswords), question.value_offset, question.value_width);
  EXPECT_EQ(ByteReader(field).Read<StoredPassword>(), Encoded(u"new"));
  EXPECT_TRUE(IsCurrentPassword(question, u"NEW"));
  EXPECT_FALSE(IsCurrentPassword(question, u"old"));
}

TEST_F(PasswordTest, AnEncodingThatFailsRefusesThatAttemptAndStoresNothing) {
  Start(u"guest", u"boss");
  std::array<char16_t, kPasswordLength> field = {u'b', u'o', u's', u's'};
  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  DefaultEncodePassword(field);
  EXPECT_EQ(field, decltype(field){});

  firmware.faults.FailNext(Service::kAllocatePool, EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(DuplicateEncodedPassword(u"boss", sizeof(StoredPassword)));
  firmware.faults.FailNth(Service::kAllocatePool, 2, EFI_OUT_OF_RESOURCES);
  EXPECT_FALSE(DuplicateEncodedPassword(u"boss", sizeof(StoredPassword)));
}

TEST_F(PasswordTest, ThreeWrongPasswordsLockTheMachine) {
  Start(u"guest", u"boss");
  Type(u"a\r\rb\r\r");
  firmware.keyboard.WhenWaiting({Key(SCAN_ESC)});
  Type(u"c\r\rboss\r");
  firmware.events.time_limit = Seconds(10);
  EXPECT_THROW(CheckUserPassword(), Halted);
  EXPECT_EQ(firmware.keyboard.unread(), 0);
  EXPECT_TRUE(firmware.console.Shows("Invalid Password"));
  EXPECT_THAT(firmware.log.error_codes(), ElementsAre(kInvalidPasswordError));
  EXPECT_EQ(firmware.protocols.installs(kPasswordAttemptsFailed), 1);
  EXPECT_EQ(Published(), std::nullopt);
}

TEST_F(PasswordTest, PostAsksUnlessAFastBootSparesIt) {
  const struct {
    uint8_t fast_boot, check_password, variable;
    bool asks;
  } cases[] = {
      {1, 0, 0, false}, {1, 2, 0, false}, {0, 0, 0, true}, {1, 1, 0, true}, {1, 0, 9, true}};
  Start(u"guest", u"");
  for (const auto& [fast_boot, check_password, variable, asks] : cases) {
    policy = {.fast_boot = fast_boot, .check_password = check_password};
    firmware.variables.Set(kCheckUserPasswordVariable, kStoredBootOnly, variable);
    Engine().AccessLevel = Access::kNone;
    if (asks) Type(u"guest\r");
    EXPECT_EQ(CheckUserPswHandler(), asks);
  }
}

EFI_STATUS EFIAPI TakeData(SharedData, size_t, void*, void*) { return EFI_SUCCESS; }
EFI_STATUS EFIAPI Initialize(EFI_HANDLE, EFI_SYSTEM_TABLE*) { return EFI_SUCCESS; }
uint32_t EFIAPI AdmitOnlyToPost(PasswordKind kind, size_t*, size_t) {
  return kind == PasswordKind::kUser;
}

TEST_F(PasswordTest, AnOverrideDecidesInPlaceOfThePrompt) {
  DialogOverrideProtocol other{
      .Initialize = Initialize, .ShareData = TakeData, .CheckPassword = AdmitOnlyToPost};
  firmware.protocols.Provide(&other);
  Start(u"guest", u"boss");
  EXPECT_TRUE(CheckUserPassword());
  EXPECT_EQ(Published(), SystemAccess::kUser);

  Engine().AccessLevel = Access::kNone;
  firmware.events.time_limit = Seconds(10);
  EXPECT_THROW(CheckAdminPassword(), Halted);
}

}  // namespace
}  // namespace orvo::test
