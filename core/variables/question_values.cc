#include "core/variables/question_values.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/cached_orders.h"
#include "core/engine/engine_state.h"
#include "core/hooks/hooks.h"
#include "core/seams/forms_engine.h"
#include "core/strings/languages.h"
#include "core/variables/variable_storage.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

void LanguageCodeToIndex(MutableBytes value) {
  const std::string code = TextInField<char>(CachedBytes(var::kLanguage));
  const std::vector<Language>& languages = Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].code != code) continue;
    ZeroBytes(value);
    CopyBytes(value, BytesOf(static_cast<uint16_t>(i)));
    return;
  }
}

EFI_STATUS LanguageIndexToCode(uint16_t language, Buffer& code) {
  if (language >= Languages().size()) return EFI_INVALID_PARAMETER;
  const std::string& text = Languages()[language].code;
  code = Buffer::CopyOf(ElementBytes(std::span(text.c_str(), text.size() + 1)));
  return code ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

bool IsConverted(VariableIndex index) {
  return index == var::kLanguage || index == var::kBootOrder || index == var::kDriverOrder ||
         index == var::kLegacyDevOrder;
}

// Makes the variable's whole new value from one question's answer.
EFI_STATUS ConvertSpecialValue(VariableIndex index, size_t offset, ByteView answer, Buffer& whole) {
  uint16_t choice = 0;
  if (CopyBytes(WritableBytesOf(choice), answer) == 0) return EFI_INVALID_PARAMETER;
  switch (index) {
    case var::kLanguage:
      return LanguageIndexToCode(choice, whole);
    case var::kBootOrder:
      return MergeBootOrderValue(choice, offset, whole);
    case var::kDriverOrder:
      return MergeDriverOrderValue(choice, offset, whole);
    case var::kLegacyDevOrder:
      return ApplyBbsPriorityValue(choice, offset, whole);
    default:
      return EFI_UNSUPPORTED;
  }
}

}  // namespace

EFI_STATUS ReadCachedValue(VariableIndex index, size_t offset, MutableBytes value,
                           ValueSource source) {
  VariableCaches& caches = Caches();
  const bool defaults = source == ValueSource::kDefaults || caches.edited.empty();
  const EFI_STATUS status = AccessVariableCache(
      kRead, defaults ? caches.standard_defaults : caches.edited, index, offset, value);
  if (!Failed(status) && index == var::kLanguage) LanguageCodeToIndex(value);
  return status;
}

EFI_STATUS WriteConvertedValue(VariableIndex index, size_t offset, ByteView value) {
  VariableCache& cache = Caches().edited;
  if (!IsConverted(index)) return AccessVariableCache(kWrite, cache, index, offset, value);
  if (index >= cache.size()) return EFI_INVALID_PARAMETER;
  Buffer whole;
  const EFI_STATUS status = ConvertSpecialValue(index, offset, value, whole);
  if (!Failed(status)) cache[index] = std::move(whole);
  return status;
}

EFI_STATUS WriteCachedValue(VariableIndex index, size_t offset, ByteView value) {
  EFI_STATUS status = WriteConvertedValue(index, offset, value);
  if (Failed(status)) return status;
  if (index == var::kLanguage) {
    Forms().OnLanguageChanged();
    status = WriteVariableByIndex(index, CachedBytes(index));
  }
  if (!IsBookkeepingIndex(index)) {
    CallHook(HOOK_VALUE_CHANGED);
    Engine().ValuesChanged = true;
  }
  return status;
}

}  // namespace orvo
