#include "refboard/network/datagrams.h"

#include <gtest/gtest.h>

#include "platform/uefi/byte_reader.h"
#include "tests/support/wire.h"

namespace orvo::test {
namespace {

// Of 16-bit words in ones' complement, as a checksum sees them.
uint32_t Sum(ByteView bytes) {
  uint32_t sum = 0;
  for (ByteReader in(bytes); !in.at_end();) sum += in.BigU16();
  return sum % UINT16_MAX;
}

TEST(DatagramsTest, ASynAnnouncesNoMoreThanFitsAndKeepsItsChecksum) {
  const std::string head =
      "4500 0030 0000 0000 4006 0000 0a000001 0a000002 0400 0050 00000001 00000000 7002 ffff 1234 "
      "0000";
  const std::pair<const char*, const char*> options[] = {
      {"0204 05b4 01010101", "0204 05ac 01010101"},
      {"01 0204 05b4 010101", "01 0204 05ac 010101"},
      {"0204 0218 01010101", "0204 0218 01010101"},
      {"0800 0204 05b4 0101", "0800 0204 05b4 0101"}};
  for (const auto& [before, after] : options) {
    Bytes datagram = Wire(head + before);
    const uint32_t sum = Sum(datagram);
    refboard::ClampSegmentSize(datagram);
    EXPECT_EQ(ToBytes(ByteView(datagram).last(8)), Wire(after));
    EXPECT_EQ(Sum(datagram), sum);
  }
}

// Read with the header size that it claims, each would pass for a SYN whose segment size is too
// large, one with the IPv4 header taken for the TCP header.
TEST(DatagramsTest, AMalformedDatagramIsLeftAsItIs) {
  const char* const datagrams[] = {
      "4000 0030 0000 0000 4006 0000 7002 0001 0a000002 0204 05b4 01010101 0000 0000 0000 0000",
      "6500 0030 0000 0000 4006 0000 0a000001 0a000002 0400 0050 00000001 00000000 7002 ffff 1234 "
      "0000 0204 05b4 01010101",
      "4500 0018 0000 0000 4006 0000 0a000001 0a000002 0400 0050 00000001 00000000 7002 ffff 1234 "
      "0000 0204 05b4 01010101"};
  for (const char* const text : datagrams) {
    Bytes datagram = Wire(text);
    refboard::ClampSegmentSize(datagram);
    EXPECT_EQ(datagram, Wire(text)) << text;
  }
}

TEST(DatagramsTest, ALongDatagramIsFragmentedUnlessItMustNotBe) {
  Bytes datagram = Wire("4500 05dc 0007 0000 4011 0000 0a000001 0a000002");
  datagram.resize(1500, 0xAB);
  const std::vector<Bytes> fragments = refboard::FitToSession(datagram);
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(ToBytes(ByteView(fragments[0]).first(8)), Wire("4500 05d4 0007 2000"));
  EXPECT_EQ(ToBytes(ByteView(fragments[1]).first(8)), Wire("4500 001c 0007 00b8"));
  EXPECT_EQ(fragments[0].size() + fragments[1].size(), 1520u);
  EXPECT_EQ(Sum(ByteView(fragments[1]).first(20)), 0u);

  datagram[6] = 0x40;
  EXPECT_TRUE(refboard::FitToSession(datagram).empty());
}

}  // namespace
}  // namespace orvo::test
