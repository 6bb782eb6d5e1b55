#include "tests/support/firmware_test.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

using enum PppState;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kOurLcpRequest[] = "c021 01 01 0104 05d4 0506 11223344";
constexpr char kOurIpcpRequest[] = "8021 01 01 0306 00000000 8106 00000000 8306 00000000";

class PppTest : public FirmwareTest {
 protected:
  // Starts a new link in that state, with LCP open if `ipcp` is given.
  void Begin(PppState lcp, PppState ipcp = INITIAL) {
    link.emplace();
    list().lcp = {.LCPCurrentState = lcp, .magic_number = 0x11223344};
    list().ipcp.IPCPCurrentState = ipcp;
  }

  PppProtocolList& list() { return link->list; }

  std::vector<Bytes> AnswersTo(const Bytes& payload) {
    PPP_Interpret(list(), payload);
    return std::exchange(link->sent, {});
  }

  struct Step {
    PppState from;
    const char* received;
    std::vector<const char*> answers;
    PppState to;
  };

  void ExpectAnswers(const Step& step) {
    std::vector<Bytes> expected;
    for (const char* answer : step.answers) expected.push_back(Ppp(answer));
    EXPECT_EQ(AnswersTo(Ppp(step.received)), expected);
  }

  std::optional<RecordedLink> link;
};

TEST_F(PppTest, LcpFollowsItsTable) {
  const Step steps[] = {
      {INITIAL, "c021 01 07", {}, INITIAL},
      {REQ_SENT, "c021 01 07 0104 05d4 0702", {"c021 02 07 0104 05d4 0702"}, ACK_SENT},
      {REQ_SENT, "c021 01 07 0104 05d4 0403aa", {"c021 04 07 0403aa"}, REQ_SENT},
      {REQ_SENT, "c021 01 07 0403aa 0304c227", {"c021 03 07 0304c023"}, REQ_SENT},
      {REQ_SENT, "c021 01 07 0305c22380", {"c021 03 07 0305c22305"}, REQ_SENT},  // MS-CHAP
      {REQ_SENT, "c021 01 07 0305c22381 0104 05d4", {"c021 03 07 0305c22305"}, REQ_SENT},
      {REQ_SENT, "c021 01 07 0304c223", {"c021 03 07 0305c22305"}, REQ_SENT},
      {REQ_SENT, "c021 01 07 0305c22305", {"c021 02 07 0305c22305"}, ACK_SENT},
      {REQ_SENT, "c021 02 01", {}, ACK_RCVD},
      {REQ_SENT, "c021 03 01 0104 0500", {"c021 01 01 0104 0500 0506 11223344"}, REQ_SENT},
      {REQ_SENT, "c021 03 01 0104 05dc", {kOurLcpRequest}, REQ_SENT},
      {REQ_SENT, "c021 04 01", {kOurLcpRequest}, REQ_SENT},
      {REQ_SENT, "c021 04 01 0506 11223344", {"c021 01 01 0104 05d4"}, REQ_SENT},
      {REQ_SENT, "c021 04 01 0506 11223344 0104 05d4", {"c021 01 01"}, REQ_SENT},
      {REQ_SENT, "c021 07 01", {}, STOPPED},
      {REQ_SENT, "c021 0a 07", {"c021 07 07 0a07 0004"}, REQ_SENT},
      {ACK_RCVD, "c021 01 07", {"c021 02 07", kOurIpcpRequest}, OPENED},
      {ACK_RCVD, "c021 01 07 0403aa", {"c021 04 07 0403aa"}, ACK_RCVD},
      {ACK_RCVD, "c021 02 01", {kOurLcpRequest}, REQ_SENT},
      {ACK_RCVD, "c021 06 01", {}, REQ_SENT},
      {ACK_SENT, "c021 02 01", {kOurIpcpRequest}, OPENED},
      {ACK_SENT, "c021 04 01 0104 05d4", {"c021 01 01 0506 11223344"}, ACK_SENT},
      {ACK_SENT, "c021 03 01 0104 05c8", {"c021 01 01 0104 05c8 0506 11223344"}, ACK_SENT},
      {ACK_SENT, "c021 01 07 0403aa", {"c021 04 07 0403aa"}, REQ_SENT},
      {ACK_SENT, "c021 03 01", {kOurLcpRequest}, ACK_SENT},
      {ACK_SENT, "c021 05 07 'bye'", {"c021 06 07 'bye'"}, REQ_SENT},
      {OPENED, "c021 01 07", {kOurLcpRequest, "c021 02 07"}, ACK_SENT},
      {OPENED, "c021 06 07", {kOurLcpRequest}, REQ_SENT},
      {OPENED, "c021 05 07", {"c021 06 07"}, STOPPING},
      {OPENED, "c021 07 07", {"c021 05 01"}, STOPPING},
      {OPENED, "c021 09 07 aabbccdd 'ping'", {"c021 0a 07 11223344 'ping'"}, OPENED},
      {OPENED, "c021 0a 07 aabbccdd", {}, OPENED},
      {OPENED, "002b 01 07 'ipx'", {"c021 08 00 002b 0107 0007 'ipx'"}, OPENED},
      {OPENED, "0021 45 00", {}, OPENED},
      {OPENED, "2145 00 00", {}, OPENED},
      {STOPPING, "c021 09 07 aabbccdd", {}, STOPPING},
      {STOPPING, "c021 05 07", {"c021 06 07"}, STARTING},
      {STOPPING, "c021 06 07", {}, STOPPED},
      {CLOSING, "c021 06 07", {}, CLOSED},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(step.from) << ": " << step.received);
    Begin(step.from);
    ExpectAnswers(step);
    EXPECT_EQ(list().lcp.LCPCurrentState, step.to);
  }
}

TEST_F(PppTest, IpcpFollowsItsTable) {
  const Step steps[] = {
      {INITIAL, "8021 01 07", {}, INITIAL},
      {REQ_SENT, "8021 01 07 0306 0a000001", {"8021 02 07 0306 0a000001"}, ACK_SENT},
      {REQ_SENT,
       "8021 01 07 0204002d 8106 00000000",
       {"8021 04 07 0204002d 8106 00000000"},
       REQ_SENT},
      {REQ_SENT, "8021 02 01", {}, ACK_RCVD},
      {REQ_SENT, "8021 04 01 8106 00000000 8306 00000000", {"8021 01 01 0306 00000000"}, REQ_SENT},
      {REQ_SENT, "8021 09 07", {"8021 07 07 0907 0004"}, REQ_SENT},
      {ACK_RCVD, "8021 01 07", {"8021 02 07"}, OPENED},
      {ACK_RCVD, "8021 03 01", {kOurIpcpRequest}, REQ_SENT},
      {ACK_SENT, "8021 02 01", {}, OPENED},
      {ACK_SENT,
       "8021 03 01 0306 0a000002 8106 0a000035",
       {"8021 01 01 0306 0a000002 8106 0a000035 8306 00000000"},
       ACK_SENT},
      {ACK_SENT, "8021 04 01 8306 00000000", {"8021 01 01 0306 00000000 8106 00000000"}, ACK_SENT},
      {ACK_SENT, "8021 04 01 0306 00000000", {}, STOPPED},
      {ACK_SENT, "8021 05 07", {"8021 06 07"}, REQ_SENT},
      {OPENED, "8021 01 07 0306 0a000001", {kOurIpcpRequest, "8021 02 07 0306 0a000001"}, ACK_SENT},
      {OPENED, "8021 04 01 0306 00000000", {"8021 05 01"}, STOPPING},
      {STOPPING, "8021 05 07", {"8021 06 07"}, STARTING},
      {STOPPING, "8021 06 07", {}, STOPPED},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(step.from) << ": " << step.received);
    Begin(OPENED, step.from);
    ExpectAnswers(step);
    EXPECT_EQ(list().ipcp.IPCPCurrentState, step.to);
    EXPECT_EQ(list().lcp.LCPCurrentState, IsDown(step.to) ? step.to : OPENED);
    EXPECT_NE(list().ipcp.address, (EFI_IPv4_ADDRESS{10, 0, 0, 1}));
  }
}

TEST_F(PppTest, MalformedPacketsAreDropped) {
  for (const Bytes& payload :
       {Wire("c0"), Wire("c021 01 07 0003"), Wire("c021 01 07 0008 0702"), Ppp("c021 01 07 0400"),
        Ppp("c021 01 07 0401"), Ppp("c021 01 07 0405aa"), Ppp("c021 01 07 0302"),
        Ppp("c021 03 07 0503aa"), Ppp("c021 09 07 aabb"), Ppp("8021 01 07 0302"),
        Ppp("8021 04 07 0200"), Ppp("c223 01 07 10 aabb"), Ppp("c223 01 07 00")}) {
    Begin(OPENED, OPENED);
    EXPECT_THAT(AnswersTo(payload), IsEmpty()) << testing::PrintToString(payload);
    EXPECT_EQ(list().lcp.LCPCurrentState, OPENED);
    EXPECT_EQ(list().ipcp.IPCPCurrentState, OPENED);
  }
}

TEST_F(PppTest, ANakIsAnsweredFiveTimes) {
  Begin(REQ_SENT);
  size_t requests = 0;
  for (int i = 0; i < 9; ++i) requests += AnswersTo(Ppp("c021 03 01 0104 0500")).size();
  EXPECT_EQ(requests, 5u);
}

TEST_F(PppTest, WhatThePeerNakedOrRejectedStaysOutOfLaterRequests) {
  Begin(REQ_SENT);
  EXPECT_THAT(AnswersTo(Ppp("c021 04 01 0506 11223344")), ElementsAre(Ppp("c021 01 01 0104 05d4")));
  EXPECT_THAT(AnswersTo(Ppp("c021 03 01 0104 0400")), ElementsAre(Ppp("c021 01 02 0104 0400")));
  EXPECT_THAT(AnswersTo(Ppp("c021 02 02")), IsEmpty());
  EXPECT_EQ(list().lcp.LCPCurrentState, ACK_RCVD);
  EXPECT_THAT(AnswersTo(Ppp("c021 0e 07")), ElementsAre(Ppp("c021 07 07 0e07 0004")));
  EXPECT_THAT(AnswersTo(Ppp("c021 02 02")), ElementsAre(Ppp("c021 01 03 0104 0400")));
  EXPECT_THAT(AnswersTo(Ppp("c021 09 08 aabbccdd 'ping'")),
              ElementsAre(Ppp("c021 0a 08 00000000 'ping'")));
}

TEST_F(PppTest, OurOwnMagicNumberIsOfferedAnotherWithinTheSameSecond) {
  link.emplace();
  list().lcp.LCPCurrentState = REQ_SENT;
  ASSERT_EQ(CheckPPPOutput(list(), PppProtocol::kLcp), EFI_SUCCESS);
  const Bytes looped = std::exchange(link->sent, {}).at(0);
  const Bytes nak = AnswersTo(looped).at(0);
  EXPECT_EQ(nak[2], static_cast<uint8_t>(PppCode::kConfigureNak));
  EXPECT_FALSE(SameBytes(ByteView(nak).last(4), ByteView(looped).last(4)));
}

TEST_F(PppTest, PapStartsIpcpOnlyWhenOurRequestIsAccepted) {
  Begin(ACK_RCVD);
  AnswersTo(Ppp("c021 01 07 0304c023"));
  AnswersTo(Ppp("c023 02 01"));
  EXPECT_EQ(list().ipcp.IPCPCurrentState, INITIAL);
  ASSERT_EQ(CheckPPPOutput(list(), list().lcp.authentication), EFI_SUCCESS);
  // Our IPCP request goes at once: a peer may wait for it.
  EXPECT_THAT(AnswersTo(Ppp("c023 02 01")),
              ElementsAre(Ppp("c023 01 01 04 'user' 06 'secret'"),
                          Ppp("8021 01 02 0306 00000000 8106 00000000 8306 00000000")));
  EXPECT_EQ(list().ipcp.IPCPCurrentState, REQ_SENT);
}

TEST_F(PppTest, ChapMayChallengeAnOpenLinkAgain) {
  Begin(OPENED, OPENED);
  EXPECT_THAT(AnswersTo(Ppp("c223 01 07 10 '0123456789abcdef' 'peer'")),
              ElementsAre(Ppp("c223 02 07 10 96db2d8f96c291a6699a973ce5c168a8 'user'")));
  AnswersTo(Ppp("c223 03 07"));
  EXPECT_EQ(list().ipcp.IPCPCurrentState, OPENED);
}

TEST(CredentialsTest, FortyCharactersFitAndMoreAreRefused) {
  const std::u16string longest(40, u'\x141');
  EXPECT_EQ(PPPOEConfigData::From(longest, longest)->Login_Password.view(), std::string(40, 'A'));
  EXPECT_FALSE(PPPOEConfigData::From(longest + u"x", u""));
  EXPECT_FALSE(PPPOEConfigData::From(u"", longest + u"x"));
}

}  // namespace
}  // namespace orvo::test
