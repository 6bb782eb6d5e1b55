#include "forms/actions/special_actions.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/launch.h"
#include "core/drives/drive_passwords.h"
#include "core/strings/text_tools.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/health/driver_health.h"

namespace orvo {

void SelectSpecialElement(ControlRecord& link, const SpecialControlRecord& special,
                          uint16_t element) {
  switch (special.kind) {
    case SpecialKind::kNotifyDriver:
      NotifyDriver(link, element, special);
      break;
    case SpecialKind::kLegacyGroup:
      SelectBbsOption(element);
      break;
    case SpecialKind::kDriveSecurity:
      RefreshHddSecurityStatus(element);
      break;
    case SpecialKind::kDriverHealth:
      StoreHealthControllerCount(element);
      break;
    case SpecialKind::kControllerHealth:
      RepairDriverHealth(link, element);
      break;
    default:
      break;
  }
}

EFI_STATUS BootSpecialProgram(const SpecialControlRecord& special) {
  EFI_STATUS status = EFI_NOT_FOUND;
  if (special.flags.boots_firmware_file) status = BootFvFile(special.guid);
  if (!special.flags.boots_path) return status;
  for (const std::u16string_view path : SplitList(ViewOf(special.paths.data()), u'|')) {
    if (Failed(status)) status = BootFromFileSystems(path);
  }
  return status;
}

void NotifyDriver(const ControlRecord& control, EFI_QUESTION_ID question,
                  const SpecialControlRecord& special) {
  NotifyQuestionChanged(control.hii_handle, question, reinterpret_cast<uintptr_t>(&special));
}

}  // namespace orvo
