// Shows the sample driver's forms through Form Browser 2, as many times as its argument says.

#include "core/strings/text_tools.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "tests/programs/common/arguments.h"
#include "tests/support/forms/sample.forms.h"
#include "tests/support/forms/sample_driver.h"

namespace orvo {

// Needs both the browser and the sample driver's protocol. An argument of 3 shows the forms three
// times, each after the last call has returned; 0 shows nothing and still succeeds.
EFI_STATUS ImageMain() {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  const auto* sample = LocateProtocol<test::SampleFormsProtocol>();
  if (browser == nullptr || sample == nullptr) return EFI_NOT_FOUND;
  for (auto left = StringToNumber(test::ProgramArguments(), NumberSyntax::kDecimal); left > 0;
       --left) {
    // Set anew each round, so the log never repeats the request of an earlier one.
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    const EFI_STATUS status = browser->SendForm(
        browser, &sample->forms, 1, &test::sample_forms::kFormsetGuid, 0, nullptr, &request);
    DebugPrint("send_form: %r, request %d\n", status, request);
  }
  return EFI_SUCCESS;
}

}  // namespace orvo
