#include "tests/support/fake_log.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/fake_firmware.h"

namespace orvo::test {

FakeLog::FakeLog() : protocol_{Serve<&FakeLog::Report>::Call} {
  Firmware().protocols.Provide(&protocol_);
}

EFI_STATUS FakeLog::Report(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t,
                           const EFI_GUID*, const EFI_STATUS_CODE_DATA* data) {
  const EFI_STATUS_CODE_TYPE kind = type & EFI_STATUS_CODE_TYPE_MASK;
  if (kind == EFI_PROGRESS_CODE) progress_codes_.push_back(value);
  if (kind == EFI_ERROR_CODE) error_codes_.push_back(value);
  if (data != nullptr && data->Type == EFI_STATUS_CODE_DATA_TYPE_STRING_GUID) {
    const char* text = reinterpret_cast<const EFI_STATUS_CODE_STRING_DATA*>(data)->String.Ascii;
    text_ += text;
    if (std::getenv("ORVO_DEBUG") != nullptr) std::fputs(text, stderr);
  }
  return EFI_SUCCESS;
}

}  // namespace orvo::test
