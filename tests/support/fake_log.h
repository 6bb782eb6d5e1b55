// The status codes and the debug text that the driver reports. With ORVO_DEBUG set in the
// environment the text also goes to the standard error stream.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status_code.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeLog : public FakePart<FakeLog> {
 public:
  FakeLog();

  const std::string& text() const { return text_; }
  const std::vector<EFI_STATUS_CODE_VALUE>& progress_codes() const { return progress_codes_; }
  const std::vector<EFI_STATUS_CODE_VALUE>& error_codes() const { return error_codes_; }

 private:
  EFI_STATUS Report(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, uint32_t,
                    const EFI_GUID*, const EFI_STATUS_CODE_DATA* data);

  EFI_STATUS_CODE_PROTOCOL protocol_;
  std::string text_;
  std::vector<EFI_STATUS_CODE_VALUE> progress_codes_;
  std::vector<EFI_STATUS_CODE_VALUE> error_codes_;
};

}  // namespace orvo::test
