#include "core/strings/shared_strings.h"

#include <algorithm>
#include <vector>

#include "core/strings/hii_strings.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct SharedString {
  EFI_HII_HANDLE package;
  std::u16string text;
  EFI_STRING_ID id;
};

ModuleState<std::vector<SharedString>> g_strings;

}  // namespace

EFI_STRING_ID SharedStringId(EFI_HII_HANDLE package, const std::u16string& text) {
  const auto known = std::find_if(g_strings->begin(), g_strings->end(), [&](const auto& string) {
    return string.package == package && string.text == text;
  });
  if (known != g_strings->end()) {
    // Its driver may have replaced the package since.
    if (StringById(package, known->id) == text) return known->id;
    g_strings->erase(known);
  }
  const std::optional<EFI_STRING_ID> id = AddStringAllLanguages(package, text);
  if (id) g_strings->push_back({package, text, *id});
  return id.value_or(kNoString);
}

}  // namespace orvo
