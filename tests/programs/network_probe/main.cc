// Drives the network client as the update page does, by lines typed at the keyboard:
//
//   dhcp | fixed ADDRESS MASK GATEWAY DNS | pppoe ACCOUNT PASSWORD | index | download | stop
//   race PATH    times the response reader against a bare receive loop
//
// Each ends with "probe: result" and "ok" or the number of the UpdateResult.
#include "core/strings/text_tools.h"
#include "netupdate/update_connection.h"
#include "platform/protocols/key_code.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "tests/programs/common/free_memory.h"
#include "tests/programs/network_probe/measure.h"

namespace orvo {
namespace {

constexpr uint64_t kRunningVersion = 4026;

using Words = std::vector<std::u16string_view>;

std::u16string ReadLine() {
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(System().ConsoleInHandle);
  std::u16string line;
  for (KeyData key;;) {
    size_t index = 0;
    Boot().WaitForEvent(1, &keyboard->WaitForKey, &index);
    if (Failed(keyboard->ReadKey(keyboard, &key)) || key.character == 0) continue;
    if (key.character == u'\r') return line;
    line += key.character;
  }
}

struct DownloadWatch {
  const UpdateConnection& connection;
  uint64_t least_free = test::FreeMemory();
};

void EFIAPI OnTick(EFI_EVENT, void* context) {
  auto& watch = *static_cast<DownloadWatch*>(context);
  watch.least_free = std::min(watch.least_free, test::FreeMemory());
  const auto [expected, received] = watch.connection.progress();
  if (expected != 0) DebugPrint("probe: progress %d\n", received * 100 / expected);
}

UpdateConnection::Ending Download(UpdateConnection& connection) {
  DownloadWatch watch = {connection};
  const uint64_t free_before = watch.least_free;
  Event timer;
  CreateTimerEvent(timer, OnTick, &watch, TimerPeriodic, Milliseconds(100));
  const UpdateConnection::Ending ending = connection.DownloadImage();
  timer.Signal();
  // The probe takes any image for one that has passed the setup's checks.
  if (!ending && !connection.CopyImageToUsbDrives()) DebugPrint("probe: a drive has no copy\n");
  DebugPrint("probe: image %d memory %d\n", connection.image().size(),
             free_before - watch.least_free);
  return ending;
}

LinkChoice ChosenLink(const Words& words) {
  if (words[0] == u"pppoe") return *PPPOEConfigData::From(words[1], words[2]);
  if (words[0] == u"dhcp") return DhcpLink{};
  return FixedAddresses{*StrToIp4(words[1]), *StrToIp4(words[2]), *StrToIp4(words[3]),
                        *StrToIp4(words[4])};
}

UpdateConnection::Ending Run(UpdateConnection& connection, const Words& words) {
  const UpdateServer server = ChooseUpdateServer(/*under_test=*/false);
  if (words[0] == u"download") return Download(connection);
  if (words[0] == u"index") {
    const UpdateConnection::Ending ending = connection.FindNewerImage(kRunningVersion);
    if (!ending) DebugPrint("probe: offer %s\n", connection.offer().Name);
    return ending;
  }
  if (words[0] == u"stop") {
    connection.Disconnect();
    return std::nullopt;
  }
  if (words[0] == u"race") {
    if (test::Race(server.host, UnicodeToAsciiString(words[1]))) return std::nullopt;
    return UpdateResult::kNoFile;
  }
  return connection.StartNetworkStack(ChosenLink(words), server);
}

}  // namespace

EFI_STATUS ImageMain() {
  UpdateConnection connection;
  DebugPrint("probe: ready\n");
  while (true) {
    const std::u16string line = ReadLine();
    const UpdateConnection::Ending ending = Run(connection, SplitList<char16_t>(line, u' '));
    DebugPrint(ending ? "probe: result %d\n" : "probe: result ok\n",
               ending.value_or(UpdateResult{}));
  }
}

}  // namespace orvo
