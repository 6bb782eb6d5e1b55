/*
 * Checks that address text is parsed strictly and that a cable link reports truthfully how its
 * DHCP exchange ended. A fake network plays the DHCP server, while the firmware fixture supplies
 * the clock, the faults and the protocol handles. Each link test sets the network's behaviour
 * first and then calls the start function, whose status is the result.
 */
#include "netupdate/update_connection.h"
#include "tests/support/fake_network.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using AddressesTest = FirmwareTest;

TEST_F(AddressesTest, OnlyFourOctetsAreAnAddress) {
  EXPECT_EQ(StrToIp4(u"255.255.255.255"), (EFI_IPv4_ADDRESS{255, 255, 255, 255}));
  EXPECT_EQ(StrToIp4(u" \t1.02.3.4\r\nmore"), (EFI_IPv4_ADDRESS{1, 2, 3, 4}));
  // The last text starts with 2^64 + 1, which would wrap to 1 in 64 bits and pass as 1.1.1.1.
  for (const char16_t* text : {u"256.1.1.1", u"1.2.3", u"1.2.3.4x", u"1.2.3.4.5", u"1..3.4", u"",
                               u"18446744073709551617.1.1.1"}) {
    EXPECT_FALSE(StrToIp4(text)) << ToUtf8(text);
  }
}

TEST_F(AddressesTest, AnExchangeThatEndsUnboundGivesNoLease) {
  FakeNetwork network;
  RouteTable lease;
  network.dhcp_outcome = Dhcp4Init;
  EXPECT_EQ(Cable_Init(network.handle(), lease), EFI_NO_MAPPING);
  network.dhcp_outcome = Dhcp4Bound;
  EXPECT_EQ(Cable_Init(network.handle(), lease), EFI_SUCCESS);
  network.dhcp_outcome = Dhcp4Init;  // No new exchange is made.
  EXPECT_EQ(Cable_Init(network.handle(), lease), EFI_SUCCESS);
}

TEST_F(AddressesTest, ASilentServerIsGivenUpAfterElevenSecondsWithOrWithoutAClock) {
  FakeNetwork network;
  network.dhcp_answers = false;
  RouteTable lease;
  for (const bool clock_fails : {false, true}) {
    // The fault stays in force once set, so the pass with a working clock has to come first.
    if (clock_fails) firmware.faults.FailAlways(Service::kGetTime, EFI_DEVICE_ERROR);
    const uint64_t started = firmware.events.now();
    EXPECT_EQ(Cable_Init(network.handle(), lease), EFI_TIMEOUT);
    const uint64_t seconds = (firmware.events.now() - started) / Seconds(1);
    EXPECT_GE(seconds, 10u) << clock_fails;
    EXPECT_LE(seconds, 12u) << clock_fails;
  }
}

TEST_F(AddressesTest, WithoutAnInterfaceThereIsNoLinkOfAnyKind) {
  UpdateConnection connection;
  for (const LinkChoice& link :
       {LinkChoice(DhcpLink{}), LinkChoice(PPPOEConfigData{}), LinkChoice(FixedAddresses{})}) {
    EXPECT_EQ(connection.StartNetworkStack(link, ChooseUpdateServer(true)), UpdateResult::kNoLink);
  }
  // Both protocols sit on the same single handle after three failed starts, so a repeated start
  // has not installed them again.
  EXPECT_EQ(HandlesWith<DownloadProtocol>(), HandlesWith<DnsProtocol>());
  EXPECT_EQ(HandlesWith<DownloadProtocol>().size(), 1u);
}

}  // namespace
}  // namespace orvo::test
