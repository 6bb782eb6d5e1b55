// Any bytes as a Boot#### variable: what is accepted can be written again, named and launched.
#include <cstdlib>

#include "core/boot/device_names.h"
#include "core/boot/device_path_text.h"
#include "core/boot/launch.h"
#include "core/boot/legacy_names.h"
#include "platform/uefi/protocol.h"
#include "tests/support/boot_devices.h"
#include "tests/support/engine.h"

namespace orvo::test {
namespace {

struct Machine {
  Machine() {
    const Node sata{kSataNode, {0, 0}};
    disks.Add(PathOf({sata}));
    ProvideFileSystem(disks.Add(PathOf({sata, PartitionNode(1)})));
    StartEngine();
  }

  FakeFirmware firmware;
  FakeDisks disks;
};

void Fuzz(ByteView bytes) {
  const std::optional<LoadOption> option = ParseLoadOption(bytes);
  if (!option) return;
  const Bytes written = LoadOptionBytes(*option);
  if (LoadOptionBytes(ParseLoadOption(written).value()) != written) std::abort();

  static const Machine machine;
  const DevicePathView path = option->path.view();
  DevicePathToDisplayText(path);
  DeviceSizeTextFromPath(path);
  BuildBootOptionName(path, option->description);
  if (!Failed(LaunchBootOption(path, option->optional_data, BootErrors::kReport))) std::abort();

  PublishedProtocol handle;
  handle.Install(const_cast<EFI_DEVICE_PATH_PROTOCOL*>(path.get()));
  BBS_TABLE device{.DeviceHandle = handle.handle()};
  LegacyDeviceName({{&device, 1}, {}}, 0);
}

// Few inputs are options by chance, so each also stands for one whose nodes it spells out.
Bytes OptionWithNodesOf(ByteView bytes) {
  LoadOption option;
  for (ByteReader in(bytes); !in.at_end();) {
    const NodeKind kind{static_cast<uint8_t>(in.U8() % 6), static_cast<uint8_t>(in.U8() % 24)};
    option.path.Append(kind, in.Take(in.U8() % 48));
  }
  return LoadOptionBytes(option);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  orvo::test::Fuzz(orvo::test::OptionWithNodesOf({data, size}));
  return 0;
}
