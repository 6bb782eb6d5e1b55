// What the core needs of the graphical setup.
#pragma once

#include "core/seams/seam.h"
#include "core/setup_data/records.h"
#include "core/setup_data/setup_action.h"
#include "platform/uefi/types.h"

namespace orvo {

class GraphicalSetup {
 public:
  virtual ~GraphicalSetup() = default;

  // Returns when the user leaves it.
  virtual EFI_STATUS EnterGraphicalSetup() { return EFI_UNSUPPORTED; }

  // What must happen once in a boot before any setup screen shows, the password check above all.
  virtual void BeforeSetupEntry() {}

  // False when the setup action table has no such key.
  virtual bool RunSetupAction(SetupAction) { return false; }

  // Forms that a driver shows through SendForm while the setup runs, from their first page until
  // the user leaves them. EFI_UNSUPPORTED when the setup cannot show them now.
  virtual EFI_STATUS ShowNestedForms(PageNumber /*first*/) { return EFI_UNSUPPORTED; }
};

inline GraphicalSetup& Gui() { return Seam<GraphicalSetup>::Get(); }

}  // namespace orvo
