#include "refboard/variables/first_boot.h"

#include "platform/runtime/debug.h"
#include "platform/uefi/global_variables.h"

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
  return {
      {kOsIndicationsSupported, kVolatileRuntime, BytesOf(kNoOsIndications)},
      {kBootOptionSupport, kVolatileRuntime, BytesOf(kNoBootOptionFeatures)},
      {kPlatformLangCodes, kVolatileRuntime, BytesOf(kLanguages)},
      {kPlatformLang, kStoredRuntime, BytesOf(kFirstLanguage)},
  };
}

}  // namespace

EFI_STATUS CreateMissingVariables() {
  EFI_STATUS result = EFI_SUCCESS;
  for (const InitialVariable& variable : InitialVariables()) {
    if (ReadVariableAlloc(variable.name)) continue;
    const EFI_STATUS status = WriteVariable(variable.name, variable.attributes, variable.value);
    if (Failed(status)) {
      DebugPrint("board: cannot create %s: %r\n", variable.name.name, status);
      result = status;
    }
  }
  return result;
}

}  // namespace orvo::refboard
