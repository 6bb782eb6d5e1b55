// What the core needs of the forms engine.
#pragma once

#include "core/seams/seam.h"
#include "core/variables/variable_cache.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/hii.h"

namespace orvo {

struct MessageBoxPrompt;

class FormsEngine {
 public:
  virtual ~FormsEngine() = default;

  // Publishes Form Browser 2 on the handle, in place of any other driver's.
  virtual void InstallFormBrowser(EFI_HANDLE /*handle*/) {}

  // A variable that its driver keeps, read and written through configuration routing.
  virtual Buffer ExtractVariableData(VariableIndex) { return {}; }
  virtual EFI_STATUS RouteVariableData(VariableIndex, ByteView) { return EFI_UNSUPPORTED; }
  // Whether edits went with a formset that has gone since the last save; asking forgets them.
  virtual bool TakeDroppedEdits() { return false; }

  virtual EFI_STATUS ParseAllForms() { return EFI_UNSUPPORTED; }
  virtual void FreeParsedForms() {}
  virtual void RunAllControlCallbacks(EFI_BROWSER_ACTION) {}

  // Ends what acts on the forms by itself: the refresh events and the text-mode application.
  virtual void StopFormActivity() {}

  virtual void LoadDefaults(const VariableCache& /*defaults*/, const MessageBoxPrompt*) {}

  // True when a condition forbids saving; the user has then been told which.
  virtual bool CheckNoSubmitConditions() { return false; }

  virtual void OnLanguageChanged() {}

  // Has the text-mode application, if one runs, draw itself again.
  virtual void RequestTextRedraw() {}

  // Has the device's driver repair it. Succeeds only when the device is healthy afterwards.
  virtual EFI_STATUS RepairDeviceHealth(DevicePathView) { return EFI_UNSUPPORTED; }
};

inline FormsEngine& Forms() { return Seam<FormsEngine>::Get(); }

}  // namespace orvo
