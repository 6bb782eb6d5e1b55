/*
 * These tests check the configuration strings by which the setup reads and writes a driver's
 * storage. The fixture puts its own functions into the sample driver's config access protocol: a
 * request is answered with whatever the test has put into `answer`, and the latest string that
 * arrived is kept in `sent`. Reads go through ExtractVariableData and writes through
 * RouteVariableData, and the results are compared byte by byte or as text. The grammar reader that
 * judges the strings has a test of its own, as has the access protocol that is backed by plain
 * variables.
 */
#include "core/strings/text_tools.h"
#include "forms/config/config_access.h"
#include "forms/config/variable_config_access.h"
#include "tests/host/forms/forms_test.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/config_grammar.h"

namespace orvo::test {
namespace {

using Access = EFI_HII_CONFIG_ACCESS_PROTOCOL;

// Takes over the sample driver's storage, to see what it is sent and to answer as it likes.
class ConfigTest : public FormsTest {
 protected:
  void SetUp() override {
    // Has to come first, since the variable's index and the driver's handle are there only once
    // the forms are open.
    FormsTest::SetUp();
    buffer = Control(u"Mode").variable;
    Access& access = *HandleProtocol<Access>(sample->handle());
    access.ExtractConfig = Extract;
    access.RouteConfig = Route;
    // The strings are static and outlive a test, so they are emptied here. `answer` is not, and a
    // test that reads must set it first.
    sent.clear();
    requests.clear();
    responses.clear();
  }

  std::u16string Header(std::u16string_view name) const {
    return ConfigHeader(sample_forms::kFormsetGuid, name,
                        *DevicePathView::OfHandle(sample->handle()));
  }

  // The driver's functions are static and get no pointer to the test, so what they note is static
  // as well.
  static inline std::u16string sent;
  static inline std::u16string answer;
  // Every string that reached the driver.
  static inline std::vector<std::u16string> requests;
  static inline std::vector<std::u16string> responses;
  VariableIndex buffer = 0;

 private:
  static EFI_STATUS EFIAPI Extract(Access*, const char16_t* request, const char16_t**,
                                   char16_t** results) {
    // Copied at once, because the caller's string may be gone after the call.
    sent = request;
    requests.push_back(sent);
    *results = Firmware().pool.Give(answer);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Route(Access*, const char16_t* configuration, const char16_t**) {
    sent = configuration;
    responses.push_back(sent);
    return EFI_SUCCESS;
  }
};

TEST_F(ConfigTest, AnAnswerFillsJustWhatWasAskedFor) {
  // A value that no good answer below produces. It is what the buffer must still hold when the
  // answer was of no use.
  const Bytes untouched = {9, 9};
  // Two bytes are asked for, 10 and 11 in hex. Values are numbers with the lowest byte last, so
  // 1234 gives 34 12, a lone 7 is filled up with zeros, and of aabbccdd the low half counts. The
  // block at f covers f to 12 with 1, 2, 3, 4, of which 2 and 3 fall into the window. What follows
  // ALTCFG is an alternative and must not replace the 1.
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

TEST_F(ConfigTest, TheWidthOfAnAnswerSizesNothing) {
  constexpr size_t kMostExpected = size_t{1} << 16;
  // The width is hexadecimal, 256 MiB, for a value of two bytes. A buffer made to that width would
  // show up against the limit of 64 KiB.
  answer = Header(u"SampleBuffer") + u"&OFFSET=10&WIDTH=10000000&VALUE=0201";
  Bytes value(2);
  const size_t largest = LargestAllocationDuring(
      [&] { EXPECT_EQ(ExtractVariableData(buffer, 0x10, value), EFI_SUCCESS); });
  EXPECT_EQ(value, (Bytes{1, 2}));
  EXPECT_LT(largest, kMostExpected);
}

TEST_F(ConfigTest, BuffersGoAsOneNumberAndLongElementsAsText) {
  // The buffer is sent as one number, so its last byte comes first: 34 AB becomes AB34.
  EXPECT_EQ(RouteVariableData(buffer, Bytes{0x34, 0xAB}), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"SampleBuffer") + u"&OFFSET=0&WIDTH=2&VALUE=AB34");

  const VariableIndex owner = Control(u"Owner").variable;
  Bytes text(16);
  // A text goes character by character, four digits each, in reading order. Small hex digits are
  // accepted, while the string sent back below has capitals.
  answer = Header(u"Owner") + u"&Owner=004A006f";
  EXPECT_EQ(ExtractVariableData(owner, 0, text), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"Owner") + u"&Owner");
  EXPECT_EQ(TextInField<char16_t>(text), u"Jo");
  // The value is 16 bytes long, but what is sent ends with the text and leaves out the zeros
  // behind it.
  EXPECT_EQ(RouteVariableData(owner, text), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"Owner") + u"&Owner=004A006F");
}

TEST_F(ConfigTest, TheGrammarReaderRefusesWhatAStrictDriverWould) {
  const std::u16string header = Header(u"Owner");
  // Beside each text is the position at which reading stops, or nothing when the text is in order.
  // "&Owner=004A" has 11 characters, so a further & leaves an element missing at 12. "&OFFSET=0"
  // has 9, so after its & a width is missed at 10.
  const std::pair<std::u16string, std::optional<size_t>> responses[] = {
      {header + u"&Owner=004A", std::nullopt},
      {header + u"&OFFSET=0&WIDTH=2&VALUE=AB34&" + header + u"&Count=2", std::nullopt},
      {header + u"&ALTCFG=0000&OFFSET=0&WIDTH=1&VALUE=01", std::nullopt},
      {header + u"&Owner=004A&", header.size() + 12},
      {header + u"&&Owner=004A", header.size() + 1},
      {header + u"&OFFSET=0&VALUE=01", header.size() + 10},
      {header + u"&OFFSET=0&WIDTH=1", header.size() + 17},
      {header + u"&Owner", header.size() + 1},
      {header + u"&Owner=Jo", header.size() + 1},
      {header + u"&VALUE=01", header.size() + 1},
      {u"GUID=12&NAME=&PATH=7fff0400", 0},
      {header.substr(0, header.size() - 2), header.find(u"PATH=")},
      {header.substr(0, header.find(u"&PATH=")) + u"&OFFSET=0&WIDTH=1&VALUE=1",
       header.find(u"PATH=")},
  };
  for (const auto& [text, fault] : responses)
    EXPECT_EQ(ConfigGrammarFault(text, ConfigGrammar::kResponse), fault) << ToUtf8(text);
  // A request names elements and blocks without values, so what is right in a response, such as
  // Owner=1, is refused here.
  EXPECT_EQ(ConfigGrammarFault(header + u"&Owner&OFFSET=1&WIDTH=2", ConfigGrammar::kRequest),
            std::nullopt);
  EXPECT_EQ(ConfigGrammarFault(header + u"&Owner=1", ConfigGrammar::kRequest), header.size() + 1);
  EXPECT_EQ(ConfigGrammarFault(header + u"&", ConfigGrammar::kRequest), header.size() + 1);
}

TEST_F(ConfigTest, EveryStringSentFollowsTheGrammar) {
  const VariableIndex count = Control(u"Count").variable;
  const VariableIndex owner = Control(u"Owner").variable;
  Bytes value(16);
  answer = Header(u"Count") + u"&Count=0031";
  // One byte is read, though the answer has four digits. Counting Count among the requests brings
  // in the form with a name in place of an offset.
  EXPECT_EQ(ExtractVariableData(count, 0, Clip(MutableBytes(value), 0, 1)), EFI_SUCCESS);
  answer = Header(u"SampleBuffer") + u"&OFFSET=2&WIDTH=2&VALUE=0064";
  EXPECT_EQ(ExtractVariableData(buffer, 2, Clip(MutableBytes(value), 0, 2)), EFI_SUCCESS);
  EXPECT_EQ(RouteVariableData(count, Bytes{0x31}), EFI_SUCCESS);
  EXPECT_EQ(RouteVariableData(owner, ElementBytes(std::u16string_view(u"Jo\0\0\0\0\0\0"))),
            EFI_SUCCESS);
  EXPECT_EQ(RouteVariableData(buffer, Bytes(Tables().variables[buffer].size, 7)), EFI_SUCCESS);
  // Makes sure that the loops below have strings to look at; with empty lists they would pass
  // without a check.
  EXPECT_EQ(requests.size(), 2U);
  EXPECT_EQ(responses.size(), 3U);
  for (const std::u16string& text : requests)
    EXPECT_EQ(ConfigGrammarFault(text, ConfigGrammar::kRequest), std::nullopt) << ToUtf8(text);
  for (const std::u16string& text : responses)
    EXPECT_EQ(ConfigGrammarFault(text, ConfigGrammar::kResponse), std::nullopt) << ToUtf8(text);
  // A single byte is sent as two digits, whatever width the driver used in its answer.
  EXPECT_TRUE(responses[0].ends_with(u"&Count=31")) << ToUtf8(responses[0]);
}

TEST_F(ConfigTest, WhatADriverLeftOutOfItsAnswerIsNeverWrittenBack) {
  Bytes value(Tables().variables[buffer].size, 9);
  // The driver gives bytes 0, 1 and 5. The others were 9 before the call and must come back as 0,
  // so that nothing left in the buffer passes for a setting.
  answer = Header(u"SampleBuffer") + u"&OFFSET=0&WIDTH=2&VALUE=0201&OFFSET=5&WIDTH=1&VALUE=05";
  ASSERT_EQ(ExtractVariableData(buffer, 0, value), EFI_SUCCESS);
  EXPECT_THAT(Clip(ByteView(value), 0, 7), ElementsAre(1, 2, 0, 0, 0, 5, 0));

  value[1] = 7;  // An edit of what the driver gave, and one of what it did not.
  value[3] = 4;
  // The gaps of the answer are remembered. Byte 3 is sent because it was edited, while bytes 2 and
  // 4 are left out, so the driver does not receive zeros it never gave.
  EXPECT_EQ(RouteVariableData(buffer, value), EFI_SUCCESS);
  EXPECT_EQ(sent, Header(u"SampleBuffer") +
                      u"&OFFSET=0&WIDTH=2&VALUE=0701&OFFSET=3&WIDTH=1&VALUE=04"
                      u"&OFFSET=5&WIDTH=1&VALUE=05");
}

TEST_F(ConfigTest, TheNetworkDriversStoreIsNeverWritten) {
  // The variable is recognised by its vendor and name together, so the sample's entry is given
  // both. The write then counts as done, although nothing is sent to the driver.
  Tables().variables[buffer].vendor = Guid("A31ABB16-C627-475B-988E-7EE0776740F3");
  Tables().variables[buffer].name = {u"UndiNVData"};
  EXPECT_EQ(RouteVariableData(buffer, Bytes{1}), EFI_SUCCESS);
  EXPECT_EQ(sent, u"");
}

TEST_F(ConfigTest, VariableBackedAccessServesAVariableOfTheSameName) {
  constexpr VariableName kPlain{u"Plain", sample_forms::kFormsetGuid};
  Access access = VariableConfigAccess();
  const char16_t* progress = nullptr;
  // The variable does not exist yet. Two bytes at offset 1 create it with three, the first of them
  // 0.
  const std::u16string write = Header(u"Plain") + u"&OFFSET=1&WIDTH=2&VALUE=0302";
  EXPECT_EQ(access.RouteConfig(&access, write.c_str(), &progress), EFI_SUCCESS);
  EXPECT_EQ(firmware.variables.Value(kPlain), (Bytes{0, 2, 3}));

  char16_t* results = nullptr;
  // A request without blocks asks for the whole variable. The bytes 0, 2, 3 come back as one
  // number, 030200.
  const std::u16string request = Header(u"Plain");
  ASSERT_EQ(access.ExtractConfig(&access, request.c_str(), &progress, &results), EFI_SUCCESS);
  // The results come from the pool and belong to the caller. The owner made here lives to the end
  // of the statement, long enough for the text to be looked at.
  EXPECT_TRUE(ViewOf(PoolPtr<char16_t>(results).get()).ends_with(u"&VALUE=030200"));
  // Progress at the terminator means that the whole request was understood.
  EXPECT_EQ(progress, request.c_str() + request.size());
  EXPECT_EQ(access.ExtractConfig(&access, u"GUID=12&NAME=&PATH=", &progress, &results),
            EFI_INVALID_PARAMETER);
}

}  // namespace
}  // namespace orvo::test
