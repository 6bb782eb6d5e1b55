// Starts no more of the driver than the forms engine needs. Drawing the first screen would take
// most of a fuzzer's time.
#pragma once

#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/languages.h"
#include "core/variables/variable_cache.h"
#include "forms/browser/form_browser.h"
#include "forms/forms_engine.h"
#include "tests/fuzz/check.h"

namespace orvo::test {

inline void StartFormsAlone(ByteView setup_data) {
  ConnectFormsEngine();
  Check(LocateHiiProtocols() == EFI_SUCCESS && LoadSetupDataBlob(setup_data) == EFI_SUCCESS);
  BindSetupDataBlob();
  LoadLanguageList();
  Check(LoadVariableCache() == EFI_SUCCESS && InstallFormBrowser(nullptr) == EFI_SUCCESS);
}

}  // namespace orvo::test
