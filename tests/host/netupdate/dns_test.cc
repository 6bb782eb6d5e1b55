/*
 * Checks how a host name becomes an address: the query that is built, the reply that is accepted,
 * and the client that sends one and waits for the other. The message tests pass bytes written as
 * hex straight to BuildDnsQuery and DNSCheckAnswer. The client tests call DNSInit, DNSConnect and
 * a lookup, in that order, over a fake network whose hooks supply the replies. A lookup leaves its
 * result in the shared Addresses() record, so tests look there as well as at the status. Time is
 * simulated, which lets them measure the ten-second limit.
 */
#include <deque>
#include <set>

#include "netupdate/dns/dns_client.h"
#include "netupdate/dns/dns_message.h"
#include "platform/uefi/rng.h"
#include "tests/support/fake_network.h"
#include "tests/support/firmware_test.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

constexpr EFI_IPv4_ADDRESS kServer = {203, 0, 113, 80};
constexpr EFI_IPv4_ADDRESS kResolver = {192, 0, 2, 53};
const std::string kQuestion = " 02 'up' 04 'test' 00 0001 0001 ";
const std::string kAnswer = " c00c 0001 0001 00000e10 0004 cb007150 ";

// The answer that a resolver would give to any query for up.test.
Bytes AnswerTo(const Bytes& query) {
  Bytes reply = Wire("0000 8180 0001 0001 0000 0000" + kQuestion + kAnswer);
  // The template's ID is zero, so the query's own first two bytes are copied over it. A query
  // shorter than two bytes cannot be answered.
  CopyBytes(reply, ByteView(query).first(2));
  return reply;
}

// Gives these numbers, in turn.
struct ScriptedRng {
  static EFI_STATUS EFIAPI Draw(EFI_RNG_PROTOCOL* self, const EFI_GUID*, size_t size,
                                uint8_t* value) {
    auto& rng = *reinterpret_cast<ScriptedRng*>(self);
    // Once the script is used up the generator reports that it is not ready, so a client that asks
    // again must manage without it.
    if (rng.numbers.empty() || size != sizeof(uint32_t)) return EFI_NOT_READY;
    CopyBytes({value, size}, BytesOf(rng.numbers.front()));
    rng.numbers.pop_front();
    return EFI_SUCCESS;
  }

  // This has to stay the first member, because Draw is handed the protocol's address and casts it
  // back to the whole struct.
  EFI_RNG_PROTOCOL protocol{nullptr, Draw};
  std::deque<uint32_t> numbers;
};

class DnsTest : public FirmwareTest {
 protected:
  // A failed ASSERT leaves this helper but not the test that called it.
  void Connect() {
    Addresses().gDnsServerAddress = kResolver;
    ASSERT_EQ(DNSInit(client, {255, 255, 255, 0}), EFI_SUCCESS);
    ASSERT_EQ(DNSConnect(network.handle(), nullptr, *client), EFI_SUCCESS);
  }

  uint16_t Resolve() {
    uint16_t id = 0;
    // The ID is read from the query as the network sees it, in network byte order, and not from
    // the client's state.
    network.on_query = [&id](const Bytes& query) {
      id = ByteReader(query).BigU16();
      return AnswerTo(query);
    };
    EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_SUCCESS);
    return id;
  }

  FakeNetwork network;
  std::unique_ptr<DnsClient> client;
};

TEST_F(DnsTest, NamesAreBounded) {
  EXPECT_EQ(BuildDnsQuery(0x1234, "up.test"), Wire("1234 0100 0001 0000 0000 0000" + kQuestion));
  // A label may have 63 letters and the whole name 63 + 1 + 46 = 110. One more letter, a 64-letter
  // label, an empty label and an empty name are each refused.
  const std::string longest = std::string(63, 'a') + "." + std::string(46, 'b');
  EXPECT_TRUE(BuildDnsQuery(1, longest));
  for (const std::string& host :
       {longest + "b", std::string(64, 'a'), std::string("a..b"), std::string()}) {
    EXPECT_FALSE(BuildDnsQuery(1, host)) << host;
  }
}

TEST_F(DnsTest, OnlyAWholeAnswerToOurQuestionGivesAnAddress) {
  // The header announces two records, yet most replies below carry one. The first row is still
  // accepted, so the search ends at the first fitting address and the count need not be met.
  const std::string head = "1234 8180 0001 0002 0000 0000";
  // The length 00c8 is 200 bytes, written as 400 hex digits. The record has to be stepped over by
  // that length to reach the address behind it.
  const std::string text_record = "c00c 0010 0001 00000000 00c8" + std::string(400, '0');
  // The offsets in the pointers follow from the layout. The question takes 13 bytes after the
  // header, so the first record starts at 25 (0x19) and its data, 12 bytes on, at 37 (0x25). Thus
  // c025 in a second record names the alias just given, while c019 as the first record's name, or
  // c025 as its data, points at itself.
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
      // Only the name asked, in any case, or an alias of it that a record before has given.
      {head + "02 'UP' 04 'Test' 00 0001 0001" + kAnswer, false},
      {head + kQuestion + "02 'uP' 04 'tEST' 00 0001 0001 00000000 0004 cb007150", true},
      {head + kQuestion + "01 'x' 00 0001 0001 00000000 0004 cb007150", false},
      {head + kQuestion + "c00c 0005 0001 00000000 0004 01 'x' c00c" +
           "c025 0001 0001 00000000 0004 cb007150",
       true},
      {head + kQuestion + "c00c 0005 0001 00000000 0003 01 'x' 00" +
           "01 'y' 00 0001 0001 00000000 0004 cb007150",
       false},
      {head + kQuestion + "01 'x' 00 0005 0001 00000000 0002 c00c" + kAnswer, true},
      // Pointers lead back, and never into themselves.
      {head + kQuestion + "c019 0001 0001 00000000 0004 cb007150", false},
      {head + kQuestion + "c01b 0001 0001 00000000 0004 cb007150", false},
      {head + kQuestion + "c00c 0005 0001 00000000 0002 c025" + kAnswer, false},
      // A server that reports an error gives no address, whatever else it says.
      {"1234 8183 0001 0001 0000 0000" + kQuestion + kAnswer, false},
      {"1234 8182 0001 0001 0000 0000" + kQuestion + kAnswer, false},
  };
  const Bytes query = *BuildDnsQuery(0x1234, "up.test");
  for (const auto& [reply, accepted] : replies) {
    // The question has to come back byte for byte, so 'UP' in it is refused, while the owner name
    // of a record may differ in case.
    EXPECT_EQ(DNSCheckAnswer(query, Wire(reply)), accepted ? std::optional(kServer) : std::nullopt)
        << reply;
  }
}

TEST_F(DnsTest, AClientOutlivesASilenceAndARejectedReply) {
  ASSERT_EQ(DNSInit(client, {255, 255, 255, 0}), EFI_SUCCESS);
  EXPECT_EQ(DNSConnect(nullptr, nullptr, *client), EFI_ABORTED);
  ASSERT_EQ(DNSConnect(network.handle(), nullptr, *client), EFI_SUCCESS);

  network.on_query = [](const Bytes&) { return std::nullopt; };
  // These are readings of the running clock and not separate waits: each silent lookup adds ten
  // seconds.
  for (const uint64_t seconds : {10, 20}) {
    EXPECT_EQ(GetIdxIPbyName(*client), EFI_TIMEOUT);
    EXPECT_EQ(firmware.events.now() / Seconds(1), seconds);
  }
  // The query sent back carries the right ID and question but is not marked as a response. It is
  // dropped without ending the wait, so the lookup again takes its full ten seconds.
  network.on_query = [](const Bytes& query) { return query; };
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_TIMEOUT);
  EXPECT_EQ(firmware.events.now() / Seconds(1), 30u);
  EXPECT_EQ(Addresses().gRemoteAddress, kNoIpv4Address);

  network.on_query = AnswerTo;
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_SUCCESS);
  EXPECT_EQ(Addresses().gRemoteAddress, kServer);
}

TEST_F(DnsTest, TheIdAndThePortComeFromTheGeneratorAndOnlyTheServerIsHeard) {
  ScriptedRng rng;
  // The first number picks the port and the second the ID, of which the low 16 bits, 0x1234, are
  // used. For the port, 0x1C0DE is 114910, which leaves 222 modulo 16384, giving 49374. The sum
  // cannot pass 65535.
  rng.numbers = {0x0001C0DE, 0xABCD1234};
  firmware.protocols.Provide(&rng.protocol);
  Connect();
  EXPECT_EQ(Resolve(), 0x1234);
  ASSERT_EQ(network.udp_configurations.size(), 1u);
  EXPECT_EQ(network.udp_configurations[0].StationPort, 49152 + 0x1C0DE % 16384);

  // One sender has the right port at the wrong address, the other the right address with the wrong
  // port, so both parts must be compared.
  const std::pair<EFI_IPv4_ADDRESS, uint16_t> strangers[] = {{kServer, 53}, {kResolver, 5353}};
  for (const auto& stranger : strangers) {
    network.reply_from = stranger;
    Addresses().gRemoteAddress = kNoIpv4Address;
    EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_TIMEOUT);
    EXPECT_EQ(Addresses().gRemoteAddress, kNoIpv4Address);
  }
}

// What a spoofer on the path sends before the server's answer comes: each fails a check.
std::vector<FakeNetwork::Datagram> Forgeries(const Bytes& query) {
  const std::string forged_answer = " c00c 0001 0001 00000e10 0004 c6120042 ";
  const auto with_id = [&query](const std::string& text) {
    Bytes reply = Wire(text);
    CopyBytes(reply, ByteView(query).first(2));
    return reply;
  };
  const std::string head = "0000 8180 0001 0001 0000 0000";
  Bytes wrong_id = with_id(head + kQuestion + forged_answer);
  // Flipping the lowest bit gives an ID that is certain to differ from the query's, whatever that
  // was.
  wrong_id[1] ^= 1;
  Bytes refusal = AnswerTo(query);
  refusal[3] |= 5;  // REFUSED
  return {
      {query},
      {wrong_id},
      {refusal},
      {with_id(head + " 02 'up' 04 'tent' 00 0001 0001" + forged_answer)},
      {with_id(head + kQuestion + " 01 'x' 00 0001 0001 00000e10 0004 c6120042")},
      {with_id(head + kQuestion + forged_answer), std::pair(kResolver, uint16_t{5353})},
      {with_id(head + kQuestion + forged_answer), std::pair(kServer, uint16_t{53})},
  };
}

TEST_F(DnsTest, ForgedDatagramsAreDroppedAndTheAnswerBehindThemIsTaken) {
  Connect();
  network.on_query = AnswerTo;
  network.on_query_forge = Forgeries;
  network.datagram_gap = Milliseconds(500);
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_SUCCESS);
  EXPECT_EQ(Addresses().gRemoteAddress, kServer);
  // Seven forgeries and then the answer, one every half second, make eight gaps. The two zero
  // bytes passed here stand for a query, as the helper copies an ID from its first two bytes.
  EXPECT_EQ(firmware.events.now() / Milliseconds(500), Forgeries({0, 0}).size() + 1);

  // A stream of them does not keep the query open beyond its time.
  Addresses().gRemoteAddress = kNoIpv4Address;
  network.on_query = [](const Bytes&) { return std::nullopt; };
  network.on_query_forge = [](const Bytes& query) {
    std::vector<FakeNetwork::Datagram> stream;
    // At least 1000 datagrams half a second apart would last over 500 seconds, so the lookup can
    // end at ten only if a dropped datagram does not restart the wait.
    while (stream.size() < 1000) {
      for (FakeNetwork::Datagram& forged : Forgeries(query)) stream.push_back(std::move(forged));
    }
    return stream;
  };
  const uint64_t start = firmware.events.now();
  EXPECT_EQ(GetIPbyName(*client, "up.test"), EFI_TIMEOUT);
  EXPECT_EQ((firmware.events.now() - start) / Seconds(1), 10u);
  EXPECT_EQ(Addresses().gRemoteAddress, kNoIpv4Address);
}

TEST_F(DnsTest, WithoutAGeneratorNoTwoQueriesOfAMomentAreAlike) {
  Connect();
  std::set<uint16_t> ids;
  for (int query = 0; query < 8; ++query) {
    // Every second query is made while the clock fails, so neither the time alone nor its absence
    // may decide the ID.
    if (query % 2 == 1) firmware.faults.FailNext(Service::kGetTime, EFI_DEVICE_ERROR);
    ids.insert(Resolve());
  }
  EXPECT_EQ(ids.size(), 8u);

  for (int another = 0; another < 8; ++another) Connect();
  std::set<uint16_t> ports;
  for (const EFI_UDP4_CONFIG_DATA& configuration : network.udp_configurations) {
    ports.insert(configuration.StationPort);
  }
  // One connection at the start and eight more make nine, and each must have picked a port of its
  // own.
  EXPECT_EQ(ports.size(), 9u);
}

}  // namespace
}  // namespace orvo::test
