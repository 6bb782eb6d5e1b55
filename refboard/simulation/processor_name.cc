/*
 * Publishes a protocol that hands out one record with the processor's name, taken from a switch
 * or, if that is empty, from a constant.
 */
#include "refboard/simulation/processor_name.h"

#include <string>

#include "platform/protocols/board_readings.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"

namespace orvo::refboard {
namespace {

constexpr char kUsualName[] = "Tessera X8-3600 Eight-Core Processor";

struct ProcessorName {
  std::string name;
  ProcessorNameProtocol::Record record = {};
  ProcessorNameProtocol protocol = {};
  PublishedProtocol published;
};

ModuleState<ProcessorName> g_name;

EFI_STATUS EFIAPI GetRecord(ProcessorNameProtocol*, size_t processor,
                            const ProcessorNameProtocol::Record** record) {
  // There is one record, for processor 0.
  if (processor != 0) return EFI_NOT_FOUND;
  *record = &g_name->record;
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartProcessorName() {
  ProcessorName& state = *g_name;
  state.name = SwitchText("processor-brand");
  if (state.name.empty()) state.name = kUsualName;
  // The record points into the string's own buffer, so it must be set after the last change to the
  // string, and both must last as long as the protocol.
  state.record.name = state.name.c_str();
  state.protocol = {GetRecord};
  return state.published.Install(&state.protocol);
}

}  // namespace orvo::refboard
