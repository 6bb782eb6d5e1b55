#include "refboard/post/firmware_information.h"

#include <string>

#include "platform/protocols/firmware_information.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

constexpr char kUsualVersion[] = "1.00.0100 2018";

struct FirmwareInformation {
  FirmwareVersionRecord version = {};
  FirmwareInformationProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<FirmwareInformation> g_information;

const void* EFIAPI GetRecord(size_t number) {
  return number == FirmwareInformationProtocol::kVersionRecord ? &g_information->version : nullptr;
}

}  // namespace

EFI_STATUS StartFirmwareInformation() {
  FirmwareInformation& information = *g_information;
  std::string version = SwitchText("firmware-version");
  if (version.empty()) version = kUsualVersion;
  if (version.size() != information.version.size()) return EFI_INVALID_PARAMETER;
  version.copy(information.version.data(), version.size());
  information.protocol.GetRecord = GetRecord;
  return information.published.Install(&information.protocol);
}

}  // namespace orvo::refboard
