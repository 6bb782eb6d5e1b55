#include "netupdate/protocols.h"
#include "tests/support/fake_concentrator.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using testing::HasSubstr;
using testing::Not;
using Script = std::deque<std::vector<Bytes>>;

constexpr EthernetAddress kStranger = {2, 0, 0, 0, 0, 0x66};

Bytes Padt(uint16_t session_id = kSessionId, const EthernetAddress& source = kConcentrator) {
  return FrameToUs(PppoeCode::kPadt, session_id, {}, source);
}

class PppoeTest : public FirmwareTest {
 protected:
  EFI_STATUS Discover(Script script) {
    service.reset();
    network.frames_sent.clear();
    Play(network, std::move(script));
    started = firmware.events.now();
    service = std::make_unique<PPPOEService>();
    const EFI_STATUS status =
        service->PPPOEInit(network.handle(), *PPPOEConfigData::From(u"someone", u"hushhush"));
    return Failed(status) ? status : service->Discovery();
  }

  // The script starts with the answer to our LCP request.
  EFI_STATUS Dial(Script script) {
    script.insert(script.begin(), {{Offer()}, {Confirmation()}});
    const EFI_STATUS status = Discover(std::move(script));
    return Failed(status) ? status : service->Session(address, dns_server);
  }

  static std::vector<Bytes> OpenLink(std::string authentication) {
    return {SessionFrame("c021 01 07 " + authentication), SessionFrame("c021 02 01")};
  }

  static Script PapLogin() {
    return {OpenLink("0304c023"),
            {},
            {SessionFrame("c023 02 02"), SessionFrame("8021 01 08 0306 0a000001")},
            {},
            {SessionFrame("8021 03 03 0306 0a000002 8106 0a000035")},
            {SessionFrame("8021 02 04")}};
  }

  PppoeFrame LastSent() const { return *PPPOECheckTag(network.frames_sent.back()); }
  uint64_t SecondsTaken() const { return (firmware.events.now() - started) / Seconds(1); }

  FakeNetwork network;
  std::unique_ptr<PPPOEService> service;
  uint64_t started = 0;
  EFI_IPv4_ADDRESS address = {};
  EFI_IPv4_ADDRESS dns_server = {};
};

TEST_F(PppoeTest, PublishesTheSessionUntilItIsStopped) {
  ASSERT_EQ(Dial(PapLogin()), EFI_SUCCESS);
  EXPECT_EQ(address, (EFI_IPv4_ADDRESS{10, 0, 0, 2}));
  EXPECT_EQ(dns_server, (EFI_IPv4_ADDRESS{10, 0, 0, 53}));
  const auto* record = LocateProtocol<PppoeSessionRecord>();
  EXPECT_EQ(ToBytes(BytesOf(*record)),
            Wire("01 020000000001 0200000000ac 00 6488 11 00 1234 2100"));
  EXPECT_TRUE(service->holds_credentials());

  service->PPPOE_Stop();
  EXPECT_FALSE(record->valid);
  EXPECT_FALSE(service->holds_credentials());
  EXPECT_EQ(LastSent().code, PppoeCode::kPadt);
  EXPECT_EQ(LastSent().session_id, kSessionId);
}

TEST_F(PppoeTest, TheLogTellsNothingOfTheCredentialsEvenWhenThePeerQuotesThem) {
  ASSERT_EQ(Dial(PapLogin()), EFI_SUCCESS);
  network.Arrive(SessionFrame("c021 08 09 c023 0102 0015 07 'someone' 08 'hushhush'"));
  for (const char* telltale : {"someone", "hush", "73 6f 6d", "68 75 73", "Length=0017"}) {
    EXPECT_THAT(firmware.log.text(), Not(HasSubstr(telltale)));
  }
}

TEST_F(PppoeTest, UnfitOffersAreIgnoredAndTheSearchEndsAfterSixTries) {
  for (const char* tags : {
           "0101 0004 'BIOS' 0103 0004 01000000",
           "0101 0004 'BIOS' 0102 0000 0103 0002 0100",
           "0101 0004 'BIOS' 0102 0000 0103 0004 01000001",
           "0101 0004 'BIOS' 0102 0000",
           "0101 0003 'DSL' 0102 0000 0103 0004 01000000",
           "0101 0004 'BIOS' 0102 0000 0103 0004 01000000 0202 0000",
           "0101 0004 'BIOS' 0102 0000 0103 0004 01000000 0104 0009 'short'",
       }) {
    EXPECT_EQ(Discover({{Offer(tags)}}), EFI_UNSUPPORTED) << tags;
    EXPECT_EQ(LastSent().code, PppoeCode::kPadi) << tags;
    EXPECT_EQ(network.frames_sent.size(), 6u);
    EXPECT_EQ(SecondsTaken(), 3u);
    EXPECT_FALSE(service->holds_credentials());
  }
}

TEST_F(PppoeTest, ACookieIsReturnedIfItFits) {
  for (const auto& [length, tags_size] : {std::pair{42, 62u}, {43, 16u}}) {
    ByteWriter tags;
    tags.Append(Wire("0101 0004 'BIOS' 0102 0000 0103 0004 01000000 0104"));
    tags.BigU16(length).Zeros(length);
    EXPECT_EQ(Discover({{FrameToUs(PppoeCode::kPado, 0, tags.bytes())}, {Confirmation()}}),
              EFI_SUCCESS);
    EXPECT_EQ(LastSent().payload.size(), tags_size);
  }
}

TEST_F(PppoeTest, OnlyTheChosenConcentratorCanConfirmOurService) {
  const Bytes tags = Wire("0101 0004 'BIOS' 0103 0004 02000000");
  for (const Bytes& unfit : {FrameToUs(PppoeCode::kPads, kSessionId, tags, kStranger),
                             FrameToUs(PppoeCode::kPads, 0, tags),
                             Confirmation("0101 0004 'BIOS' 0103 0004 02000000 0203 0000")}) {
    EXPECT_EQ(Discover({{Offer()}, {unfit}}), EFI_UNSUPPORTED);
    EXPECT_EQ(LastSent().code, PppoeCode::kPadr);
  }
  EXPECT_EQ(Discover({{Offer()}, {Confirmation("0101 0003 'DSL' 0103 0004 02000000")}}),
            EFI_UNSUPPORTED);
  EXPECT_EQ(LastSent().code, PppoeCode::kPadt);
  EXPECT_EQ(LastSent().session_id, kSessionId);
}

TEST_F(PppoeTest, AnAttemptAfterATerminatedOneAsksForTheSameService) {
  EXPECT_EQ(Discover({{Offer()}, {Confirmation("0101 0003 'DSL' 0103 0004 02000000")}}),
            EFI_UNSUPPORTED);
  EXPECT_EQ(LastSent().code, PppoeCode::kPadt);
  EXPECT_EQ(Discover({{Offer()}, {Confirmation()}}), EFI_SUCCESS);
  ASSERT_EQ(network.frames_sent.size(), 2u);
  for (const Bytes& sent : network.frames_sent) {
    const PppoeFrame frame = *PPPOECheckTag(sent);
    EXPECT_EQ(ToBytes(frame.payload.first(12)), Wire("0101 0004 'BIOS' 0103 0004"));
  }
}

TEST_F(PppoeTest, FramesOfAnotherSessionOrSenderChangeNothing) {
  ASSERT_EQ(Dial(PapLogin()), EFI_SUCCESS);
  network.frames_sent.clear();
  const Bytes echo = Ppp("c021 09 07 aabbccdd");
  for (const Bytes& frame : {Padt(kSessionId, kStranger), Padt(kSessionId + 1),
                             FrameToUs(PppoeCode::kSession, kSessionId, echo, kStranger),
                             FrameToUs(PppoeCode::kSession, kSessionId + 1, echo),
                             FrameToUs(PppoeCode::kSession, kSessionId, echo)}) {
    network.Arrive(frame);
  }
  EXPECT_EQ(network.frames_sent.size(), 1u);
}

TEST_F(PppoeTest, EveryWayOfFailingEndsInTimeAndWipesTheCredentials) {
  const struct {
    Script script;
    EFI_STATUS status;
    const char* line;
    uint64_t seconds;
  } cases[] = {
      {{}, EFI_TIMEOUT, "LCP_FAIL", 30},
      {{{Padt()}}, EFI_UNSUPPORTED, "LCP_FAIL", 0},
      {{{SessionFrame("c021 07 01")}}, EFI_UNSUPPORTED, "LCP_FAIL", 0},
      {{OpenLink("0304c023")}, EFI_TIMEOUT, "PAP_FAIL", 30},
      {{OpenLink("0304c023"), {}, {Padt()}}, EFI_UNSUPPORTED, "PAP_FAIL", 0},
      {{OpenLink("0304c023"), {}, {SessionFrame("c023 03 02")}},
       EFI_INVALID_PARAMETER,
       "PAP_FAIL",
       0},
      {{OpenLink("0305c22305"), {SessionFrame("c223 03 08")}}, EFI_TIMEOUT, "IPCP_FAIL", 30},
      {{OpenLink("0305c22305")}, EFI_TIMEOUT, "CHAP_FAIL", 30},
      {{OpenLink("0304c023"), {}, {SessionFrame("c023 02 02")}}, EFI_TIMEOUT, "IPCP_FAIL", 30},
      {{OpenLink("0305c22305"), {SessionFrame("c223 04 08")}},
       EFI_INVALID_PARAMETER,
       "CHAP_FAIL",
       0},
      {{OpenLink("")}, EFI_TIMEOUT, "IPCP_FAIL", 30},
      {{OpenLink(""), {}, {SessionFrame("8021 04 02 0306 00000000")}},
       EFI_UNSUPPORTED,
       "IPCP_FAIL",
       0},
      // The peer agrees to our having no address.
      {{OpenLink(""), {SessionFrame("8021 01 08")}, {}, {SessionFrame("8021 02 02")}},
       EFI_UNSUPPORTED,
       "IPCP_FAIL",
       0},
  };
  for (const auto& [script, status, line, seconds] : cases) {
    SCOPED_TRACE(testing::PrintToString(script));
    EXPECT_EQ(Dial(script), status);
    EXPECT_THAT(firmware.log.text(), testing::EndsWith(std::string(line) + "\n"));
    EXPECT_EQ(SecondsTaken(), seconds);
    EXPECT_FALSE(service->holds_credentials());
    EXPECT_EQ(LocateProtocol<PppoeSessionRecord>(), nullptr);
  }
}

TEST_F(PppoeTest, AChapSuccessIsNotMissedWhenIpcpFollowsAtOnce) {
  EXPECT_EQ(Dial({OpenLink("0305c22305"),
                  {SessionFrame("c223 03 08"), SessionFrame("8021 01 09")},
                  {},
                  {SessionFrame("8021 03 02 0306 0a000002")},
                  {SessionFrame("8021 02 03")}}),
            EFI_SUCCESS);
}

TEST_F(PppoeTest, APeerThatWaitsForOurIpcpRequestGetsIt) {
  EXPECT_EQ(Dial({OpenLink("0304c023"),
                  {},
                  {SessionFrame("c023 02 02")},
                  {SessionFrame("8021 03 03 0306 0a000002 8106 0a000035"),
                   SessionFrame("8021 01 08 0306 0a000001")},
                  {SessionFrame("8021 02 04")},
                  {}}),
            EFI_SUCCESS);
  EXPECT_EQ(address, (EFI_IPv4_ADDRESS{10, 0, 0, 2}));
  EXPECT_EQ(SecondsTaken(), 0u);
}

// A concentrator that offers MS-CHAP first, naks our MRU and rejects our magic number.
TEST_F(PppoeTest, ALinkIsNegotiatedWithAPeerThatAsksForOtherOptions) {
  EXPECT_EQ(Dial({{SessionFrame("c021 01 07 0305c22381 0506 0badcafe"),
                   SessionFrame("c021 03 01 0104 05c8")},
                  {},
                  {SessionFrame("c021 04 02 0506 11223344")},
                  {SessionFrame("c021 01 08 0305c22305 0506 0badcafe"), SessionFrame("c021 02 03")},
                  {SessionFrame("c223 01 09 10 '0123456789abcdef'")},
                  {SessionFrame("c223 03 09")},
                  {SessionFrame("8021 03 04 0306 0a000002 8106 0a000035")},
                  {SessionFrame("8021 01 0a 0306 0a000001"), SessionFrame("8021 02 05")},
                  {}}),
            EFI_SUCCESS);
  EXPECT_EQ(address, (EFI_IPv4_ADDRESS{10, 0, 0, 2}));
}

TEST_F(PppoeTest, AServiceThatNeverStartedCanBeStopped) {
  UpdateNetworkProtocols protocols;
  ASSERT_EQ(InstallUpdateNetworkProtocols(protocols), EFI_SUCCESS);
  firmware.faults.FailNext(Service::kCreateEvent, EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(protocols.orvopppoe->PPPOEInit(network.handle(), service, {}), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(protocols.orvopppoe->Stop(service.get()), EFI_SUCCESS);
  EXPECT_THAT(network.frames_sent, testing::IsEmpty());
}

}  // namespace
}  // namespace orvo::test
