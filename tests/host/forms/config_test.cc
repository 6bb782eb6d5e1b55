#include "core/strings/text_tools.h"
#include "forms/config/config_access.h"
#include "forms/config/variable_config_access.h"
#include "tests/host/forms/forms_test.h"

namespace orvo::test {
namespace {

using Access = EFI_HII_CONFIG_ACCESS_PROTOCOL;

// Takes over the sample driver's storage, to see what it is sent and to answer as it likes.
class ConfigTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    buffer = Control(u"Mode").variable;
    Access& access = *HandleProtocol<Access>(sample->handle());
    access.ExtractConfig = Extract;
    access.RouteConfig = Route;
    sent.clear();
  }

  std::u16string Header(std::u16string_view name) const {
    return ConfigHeader(sample_forms::kFormsetGuid, name,
                        *DevicePathView::OfHandle(sample->handle()));
  }

  static inline std::u16string sent;
  static inline std::u16string answer;
  VariableIndex buffer = 0;

 private:
  static EFI_STATUS EFIAPI Extract(Access*, const char16_t* request, const char16_t**,
                                   char16_t** results) {
    sent = request;
    *results = Firmware().pool.Give(answer);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Route(Access*, const char16_t* configuration, const char16_t**) {
    sent = configuration;
    return EFI_SUCCESS;
  }
};

TEST_F(ConfigTest, AnAnswerFillsJustWhatWasAskedFor) {
  const Bytes untouched = {9, 9};
  const std::pair<std::u16string, Bytes> cases[] = {
      {u"&OFFSET=0010&WIDTH=0002&VALUE=1234", {0x34, 0x12}},
      {u"&OFFSET=10&WIDTH=2&VALUE=7", {7, 0}},
      {u"&OFFSET=10&WIDTH=2&VALUE=aabbccdd", {0xDD, 0xCC}},
      {u"&OFFSET=f&WIDTH=4&VALUE=04030201", {2, 3}},
      {u"&OFFSET=11&WIDTH=1&VALUE=02&OFFSET=10&WIDTH=1&VALUE=01", {1, 2}},
      {u"&OFFSET=10&WIDTH=2&VALUE=0001&" + Header(u"SampleBuffer") +
           u"&ALTCFG=0000&OFFSET=10&WIDTH=2&VALUE=0002",
       {1, 0}},
      {u"&OFFSET=10&WIDTH=2", untouched},
      {u"&OFFSET=10&WIDTH=2&VALUE=", untouched},
  };
  for (const auto& [blocks, expected] : cases) {
    answer = Header(u"SampleBuffer") + blocks;
    Bytes value = untouched;
    EXPECT_EQ(ExtractVariableData(buffer, 0x10, value),
              expected == untouched ? EFI_NOT_FOUND : EFI_SUCCESS);
    EXPECT_EQ(value, expected) << ToUtf8(blocks);
  }
  EXPECT_EQ(sent, Header(u"SampleBuffer") + u"&OFFSET=10&WIDTH=2");
}

TEST_F(ConfigTest, BuffersGoAsOneNumberAndLongElementsAsText) {
  EXPECT_EQ(RouteVariableData(buffer, Bytes{0x34, 0xAB}), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"SampleBuffer") + u"&OFFSET=0&WIDTH=2&VALUE=AB34");

  const VariableIndex owner = Control(u"Owner").variable;
  Bytes text(16);
  answer = Header(u"Owner") + u"&Owner=004A006f";
  EXPECT_EQ(ExtractVariableData(owner, 0, text), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"Owner") + u"&Owner");
  EXPECT_EQ(TextInField<char16_t>(text), u"Jo");
  EXPECT_EQ(RouteVariableData(owner, text), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"Owner") + u"&Owner=004A006F&");
}

TEST_F(ConfigTest, TheNetworkDriversStoreIsNeverWritten) {
  Tables().variables[buffer].vendor = Guid("A31ABB16-C627-475B-988E-7EE0776740F3");
  Tables().variables[buffer].name = {u"UndiNVData"};
  EXPECT_EQ(RouteVariableData(buffer, Bytes{1}), EFI_SUCCESS);
  EXPECT_EQ(sent, u"");
}

TEST_F(ConfigTest, VariableBackedAccessServesAVariableOfTheSameName) {
  constexpr VariableName kPlain{u"Plain", sample_forms::kFormsetGuid};
  Access access = VariableConfigAccess();
  const char16_t* progress = nullptr;
  const std::u16string write = Header(u"Plain") + u"&OFFSET=1&WIDTH=2&VALUE=0302";
  EXPECT_EQ(access.RouteConfig(&access, write.c_str(), &progress), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Value(kPlain), (Bytes{0, 2, 3}));

  char16_t* results = nullptr;
  const std::u16string request = Header(u"Plain");
  ASSERT_EQ(access.ExtractConfig(&access, request.c_str(), &progress, &results), EFI_SUCCESS);
  EXPECT_TRUE(ViewOf(PoolPtr<char16_t>(results).get()).ends_with(u"&VALUE=030200"));
  EXPECT_EQ(progress, request.c_str() + request.size());
  EXPECT_EQ(access.ExtractConfig(&access, u"GUID=12&NAME=&PATH=", &progress, &results),
            EFI_INVALID_PARAMETER);
}

}  // namespace
}  // namespace orvo::test
