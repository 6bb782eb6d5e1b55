#include "refboard/variables/first_boot.h"

#include "platform/protocols/defaults_images.h"
#include "platform/runtime/debug.h"
#include "platform/uefi/global_variables.h"
#include "refboard/forms/board.forms.h"

namespace orvo::refboard {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;de-DE;es-ES;ru-RU;ja-JP;ko-KR;zh-Hans;zh-Hant";
constexpr char kFirstLanguage[] = "en-US";

// The setup driver adds the bits of what it brings itself.
constexpr uint64_t kNoOsIndications = 0;
constexpr uint32_t kNoBootOptionFeatures = 0;

struct InitialVariable {
  VariableName name;
  uint32_t attributes;
  ByteView value;
};

std::vector<InitialVariable> InitialVariables() {
  std::vector<InitialVariable> variables = {
      {kOsIndicationsSupported, kVolatileRuntime, BytesOf(kNoOsIndications)},
      {kBootOptionSupport, kVolatileRuntime, BytesOf(kNoBootOptionFeatures)},
      {kPlatformLangCodes, kVolatileRuntime, BytesOf(kLanguages)},
      {kPlatformLang, kStoredRuntime, BytesOf(kFirstLanguage)},
  };
  for (const board_forms::Variable& variable : board_forms::kVariables) {
    if (variable.external || variable.buffer) continue;
    variables.push_back({{variable.name, variable.guid}, variable.attributes, variable.defaults});
  }
  return variables;
}

}  // namespace

EFI_STATUS CreateMissingVariables() {
  // The defaults belong to this build of the firmware, so an older build's do not stay.
  EFI_STATUS result = WriteVariable(kStdDefaults, kStoredBootOnly, board_forms::kStandardDefaults);
  for (const InitialVariable& variable : InitialVariables()) {
    // One that merely failed to be read keeps its value, and the passwords in it.
    if (MayHoldVariable(variable.name)) continue;
    const EFI_STATUS status = WriteVariable(variable.name, variable.attributes, variable.value);
    if (Failed(status)) {
      DebugPrint("board: cannot create %s: %r\n", variable.name.name, status);
      result = status;
    }
  }
  return result;
}

}  // namespace orvo::refboard
