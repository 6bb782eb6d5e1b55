#include "netupdate/dns/dns_client.h"
#include "netupdate/dns/dns_message.h"
#include "tests/support/fake_network.h"
#include "tests/support/firmware_test.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

using DnsTest = FirmwareTest;

constexpr EFI_IPv4_ADDRESS kServer = {203, 0, 113, 80};
const std::string kQuestion = " 02 'up' 04 'test' 00 0001 0001 ";
const std::string kAnswer = " c00c 0001 0001 00000e10 0004 cb007150 ";

TEST_F(DnsTest, NamesAreBounded) {
  EXPECT_EQ(BuildDnsQuery(0x1234, "up.test"), Wire("1234 0100 0001 0000 0000 0000" + kQuestion));
  const std::string longest = std::string(63, 'a') + "." + std::string(46, 'b');
  EXPECT_TRUE(BuildDnsQuery(1, longest));
  for (const std::string& host :
       {longest + "b", std::string(64, 'a'), std::string("a..b"), std::string()}) {
    EXPECT_FALSE(BuildDnsQuery(1, host)) << host;
  }
}

TEST_F(DnsTest, OnlyAWholeAnswerToOurQuestionGivesAnAddress) {
  const std::string head = "1234 8180 0001 0002 0000 0000";
  const std::string text_record = "c00c 0010 0001 00000000 00c8" + std::string(400, '0');
  const std::pair<std::string, bool> replies[] = {
      {head + kQuestion + kAnswer, true},
      {head + kQuestion + text_record + kAnswer, true},
      {head + kQuestion + "c00c 0005 0001 00000000 0003 01 'x' 00" +
           "01 'x' 00 0001 0001 00000000 0004 cb007150",
       true},
      {"1334 8180 0001 0001 0000 0000" + kQuestion + kAnswer, false},
      {"1234 0180 0001 0001 0000 0000" + kQuestion + kAnswer, false},
      {"1234 8100 0001 0001 0000 0000" + kQuestion + kAnswer, false},
      {"1234 8180 0002 0001 0000 0000" + kQuestion + kAnswer, false},
      {"1234 8180 0001 0000 0000 0000" + kQuestion + kAnswer, false},
      {head + "02 'up' 04 'test' 01 'x' 00 0001 0001" + kAnswer, false},
      {head + "02 'up' 04 'test' 00 001c 0001" + kAnswer, false},
      {head + kQuestion + "c00c 0101 0001 00000000 0004 cb007150", false},
      {head + kQuestion + "c00c 0001 0003 00000000 0004 cb007150", false},
      {head + kQuestion + "c00c 0001 0001 00000000 0005 00cb007150", false},
      {head + kQuestion + "c00c 0001 0001 00000000 0004 cb00", false},
  };
  const Bytes query = *BuildDnsQuery(0x1234, "up.test");
  for (const auto& [reply, accepted] : replies) {
    EXPECT_EQ(DNSCheckAnswer(query, Wire(reply)), accepted ? std::optional(kServer) : std::nullopt)
        << reply;
  }
}

TEST_F(DnsTest, AClientOutlivesASilenceAndARejectedReply) {
  FakeNetwork network;
  std::unique_ptr<DnsClient> client;
  ASSERT_EQ(DNSInit(client, {255, 255, 255, 0}), EFI_SUCCESS);
  EXPECT_EQ(DNSConnect(nullptr, nullptr, *client), EFI_ABORTED);
  ASSERT_EQ(DNSConnect(network.handle(), nullptr, *client), EFI_SUCCESS);

  network.on_query = [](const Bytes&) { return std::nullopt; };
  for (const uint64_t seconds : {10, 20}) {
    EXPECT_EQ(GetIdxIPbyName(*client), EFI_TIMEOUT);
    EXPECT_EQ(firmware.events.now() / Seconds(1), seconds);
  }
  network.on_query = [](const Bytes& query) { return query; };
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_PROTOCOL_ERROR);
  EXPECT_EQ(Addresses().gRemoteAddress, kNoIpv4Address);

  network.on_query = [](const Bytes& query) {
    Bytes reply = Wire("0000 8180 0001 0001 0000 0000" + kQuestion + kAnswer);
    CopyBytes(reply, ByteView(query).first(2));
    return reply;
  };
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_SUCCESS);
  EXPECT_EQ(Addresses().gRemoteAddress, kServer);
}

}  // namespace
}  // namespace orvo::test
