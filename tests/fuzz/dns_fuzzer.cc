// Any reply to a query: an address that is found stands in the reply.
#include "netupdate/dns/dns_message.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvo::test::FakeFirmware firmware;
  const auto address = orvo::DNSCheckAnswer(*orvo::BuildDnsQuery(0x1234, "up.test"), {data, size});
  orvo::test::Check(!address || std::search(data, data + size, address->begin(), address->end()) !=
                                    data + size);
  return 0;
}
