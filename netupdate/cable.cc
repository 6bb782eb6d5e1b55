#include "netupdate/cable.h"

#include "netupdate/transport/instance.h"
#include "netupdate/transport/waiting.h"
#include "platform/uefi/dhcp4.h"

namespace orvo {
namespace {

enum DhcpOption : uint8_t { kSubnetMask = 1, kRouter = 3, kDnsServer = 6, kParameterList = 55 };

constexpr uint8_t kWantedOptions[] = {kParameterList, 3, kSubnetMask, kRouter, kDnsServer};

constexpr int kMostSecondChanges = 10;
constexpr uint64_t kPause = Milliseconds(500);

constexpr EFI_EVENT_NOTIFY CableDhcpNotify = SetFlagCallback;

// The second of the clock, or the whole seconds waited where the clock cannot be read.
uint64_t ClockSecond(uint64_t waited) {
  EFI_TIME now = {};
  if (Failed(Runtime().GetTime(&now, nullptr))) return waited / Seconds(1);
  return now.Second;
}

EFI_STATUS AwaitExchange(const Completion& exchange) {
  uint64_t second = ClockSecond(0);
  int changes = 0;
  // The second limit is for a clock that stands still.
  for (uint64_t waited = 0; !exchange.done(); waited += kPause) {
    const uint64_t now = ClockSecond(waited);
    if (std::exchange(second, now) != now) ++changes;
    if (changes > kMostSecondChanges || waited >= kLongestWait) return EFI_TIMEOUT;
    Doze(kPause);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Exchange(EFI_DHCP4_PROTOCOL* dhcp, Completion& exchange) {
  const uint8_t* const options[] = {kWantedOptions};
  const EFI_DHCP4_CONFIG_DATA config = {.OptionCount = 1, .OptionList = options};
  EFI_STATUS status = dhcp->Configure(dhcp, &config);
  if (Failed(status)) return LogFailure(status, "Cable_Init DHCP configurature fail -%r!\n");
  status = exchange.Create(CableDhcpNotify);
  if (Failed(status)) return LogFailure(status, "Cable_Init create event fail -%r!\n");
  status = dhcp->Start(dhcp, exchange.event());
  if (Failed(status)) return LogFailure(status, "Cable_Init start fail -%r!\n");
  status = AwaitExchange(exchange);
  if (Failed(status)) dhcp->Stop(dhcp);
  return LogFailure(status, "Cable_Init timeout fail -%r!\n");
}

EFI_STATUS ReadLease(EFI_DHCP4_PROTOCOL* dhcp, RouteTable& lease) {
  EFI_DHCP4_MODE_DATA mode = {};
  const EFI_STATUS status = dhcp->GetModeData(dhcp, &mode);
  if (Failed(status)) return status;
  if (mode.State != Dhcp4Bound) return EFI_NO_MAPPING;
  lease = {mode.ClientAddress, mode.SubnetMask, {{.gateway = mode.RouterAddress}}};
  DebugPrint("Cable_Init start success:\n    %a\n    %a\n    %a\n", DottedText(mode.ClientAddress),
             DottedText(mode.SubnetMask), DottedText(mode.RouterAddress));
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS EFIAPI Cable_Init(EFI_HANDLE controller, RouteTable& lease) {
  if (controller == nullptr) {
    return LogFailure(EFI_INVALID_PARAMETER, "Cable_Init invalid parameters!\n");
  }
  Completion exchange;  // Outlives the child, which may signal it as it goes.
  ServiceChild<EFI_DHCP4_PROTOCOL> dhcp;
  constexpr std::string_view kNoChild = "Cable_Init create service child fail -%r!\n";
  EFI_STATUS status = CreateInstance(dhcp, controller,
                                     {kNoChild, kNoChild, "Cable_Init open protocol fail -%r!\n"});
  if (Failed(status)) return status;

  if (!Failed(ReadLease(dhcp.get(), lease))) {
    DebugPrint("Cable_Init DHCP already complete!\n");
    return EFI_SUCCESS;
  }
  status = Exchange(dhcp.get(), exchange);
  if (Failed(status)) return status;
  return LogFailure(ReadLease(dhcp.get(), lease), "Cable_Init has no lease -%r!\n");
}

}  // namespace orvo
