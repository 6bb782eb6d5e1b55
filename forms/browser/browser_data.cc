#include "forms/browser/browser_data.h"

#include "core/boot/bbs_questions.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/config_hex.h"
#include "core/strings/text_tools.h"
#include "forms/callbacks/driver_call.h"
#include "forms/config/config_strings.h"
#include "forms/questions/values.h"

namespace orvo {
namespace {

// Of several that share a name, the calling driver's own, else the last.
std::optional<VariableIndex> FindBufferVariable(const EFI_GUID& vendor, std::u16string_view name,
                                                EFI_HII_HANDLE caller) {
  std::optional<VariableIndex> found;
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    const VariableFlags flags = record->flags;
    if (flags.efi_varstore || flags.name_value || record->vendor != vendor ||
        name != record->name.data() || name.empty()) {
      continue;
    }
    found = index;
    if (caller != nullptr && record->hii_handle == caller) break;
  }
  return found;
}

// A form may open before its variable has been read, but a driver that is being asked for the value
// must not be asked again.
Buffer CurrentValue(VariableIndex index, const DriverCall& call) {
  Buffer value = call.kind() == DriverCall::kFormCallback ? ReadVariableCachedFirst(index)
                                                          : CopyCachedVariable(index);
  const size_t declared = Tables().variables[index].size;
  if (value.size() < declared && !ReallocCopy(value, declared)) return {};
  return value;
}

EFI_STATUS BlockToConfigResponse(ByteView value, size_t& size, char16_t* results) {
  std::u16string text;
  AppendConfigBlock(text, 0, value);
  const std::u16string_view terminated(text.c_str() + 1, text.size());  // Without the first '&'.
  const bool fits = size >= ElementBytes(terminated).size();
  size = ElementBytes(terminated).size();
  if (fits) terminated.copy(results, terminated.size());
  ClearAndFreeString(text);
  return fits ? EFI_SUCCESS : EFI_BUFFER_TOO_SMALL;
}

EFI_STATUS WriteWhole(VariableIndex index, ByteView value) {
  if (SameBytes(value, CachedBytes(index))) return EFI_SUCCESS;
  if (index == var::kLegacyDevOrder && CurrentBbsOption() == nullptr) return EFI_SUCCESS;
  // These bytes are the variable's own, not an answer that has to be converted.
  if (IsOrderVariable(index) || index == var::kLanguage) return ReplaceCachedVariable(index, value);
  return WriteCachedValue(index, 0, value);
}

EFI_STATUS ConfigToCachedBlock(std::u16string_view text, VariableIndex index, MutableBytes value) {
  const std::optional<std::vector<ConfigBlock>> blocks = ParseConfigBlocks(text);
  if (!blocks || blocks->empty()) return EFI_INVALID_PARAMETER;
  for (const ConfigBlock& block : *blocks) {
    if (block.offset + block.width > value.size()) return EFI_INVALID_PARAMETER;
    ConfigHexToBuffer(block.value, value.subspan(block.offset, block.width));
  }
  return WriteWhole(index, value);
}

}  // namespace

EFI_STATUS BrowserCallback(size_t* size, char16_t* results, bool retrieve, const EFI_GUID* vendor,
                           const char16_t* name) {
  const DriverCall* call = DriverCall::Current();
  if (call == nullptr) return EFI_UNSUPPORTED;
  if (size == nullptr || (*size != 0 && results == nullptr)) return EFI_INVALID_PARAMETER;

  const std::optional<VariableIndex> index =
      vendor != nullptr ? FindBufferVariable(*vendor, ViewOf(name), call->context().hii_handle)
                        : call->context().variable;
  const VariableRecord* record = index ? GetVariableByIndex(*index) : nullptr;
  if (record == nullptr) return EFI_NOT_FOUND;
  if (record->flags.efi_varstore) return EFI_INVALID_PARAMETER;
  if (record->flags.name_value) return EFI_UNSUPPORTED;

  Buffer value = CurrentValue(*index, *call);
  if (!value) return EFI_NOT_FOUND;
  const EFI_STATUS status =
      retrieve ? BlockToConfigResponse(Clip(value.view(), 0, record->size), *size, results)
               : ConfigToCachedBlock(ViewOf(results), *index, value.bytes());
  WipeBytes(value.bytes());
  return status;
}

EFI_STATUS WriteBrowserVarstore(const VariableName& variable, ByteView value) {
  size_t size = 0;
  std::u16string text;
  const auto call = [&](bool retrieve) {
    return BrowserCallback(&size, text.data(), retrieve, &variable.vendor, variable.name);
  };
  if (const EFI_STATUS status = call(true); status != EFI_BUFFER_TOO_SMALL) return status;
  text.resize(size / sizeof(char16_t) - 1);
  if (const EFI_STATUS status = call(true); Failed(status)) return status;
  text = StripConfigValues(text) + u"&VALUE=" + BufferToHexString(value);
  return call(false);
}

}  // namespace orvo
