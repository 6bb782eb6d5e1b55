#include "refboard/outside/log.h"

#include "platform/runtime/format.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/status_code.h"
#include "refboard/outside/ports.h"
#include "refboard/replacement.h"

namespace orvo::refboard {
namespace {

constexpr uint16_t kDebugConsolePort = 0xE9;

// The platform's router would call a registered handler too, but it drops a code that is reported
// while it is busy with another, so the sink stands in front of it.
ModuleState<Replacement<decltype(EFI_STATUS_CODE_PROTOCOL::ReportStatusCode)>> g_report;

void LogDebugText(const EFI_STATUS_CODE_DATA* data) {
  if (data == nullptr || data->Type != EFI_STATUS_CODE_DATA_TYPE_STRING_GUID) return;
  const auto& text = *reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data);
  if (text.StringType == EfiStringAscii) WriteLog(text.String.Ascii);
}

void LogCode(std::string_view kind, EFI_STATUS_CODE_VALUE value) {
  std::array<char, 32> line;
  const std::array arguments{FormatArgument(kind), FormatArgument(value)};
  WriteLog({line.data(), FormatInto(line, "status: %a %08X\n", arguments)});
}

EFI_STATUS EFIAPI Report(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t instance,
                         const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data) {
  // The platform's own drivers name themselves, and report each step of every device.
  if (caller != nullptr) return g_report->original()(type, value, instance, caller, data);

  const EFI_STATUS_CODE_TYPE kind = type & EFI_STATUS_CODE_TYPE_MASK;
  if (kind == EFI_DEBUG_CODE) {
    LogDebugText(data);
  } else {
    LogCode(kind == EFI_ERROR_CODE ? "error" : "progress", value);
  }
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS StartLogSink() {
  EFI_STATUS_CODE_PROTOCOL* status_codes = nullptr;
  if (const EFI_STATUS status = LocateProtocol(status_codes); Failed(status)) return status;
  return g_report->Replace(status_codes->ReportStatusCode, Report);
}

void WriteLog(std::string_view text) {
  const ScopedTpl in_one_piece(TPL_HIGH_LEVEL);
  for (const char character : text) Out(kDebugConsolePort, character);
}

}  // namespace orvo::refboard
