#include "forms/config/config_access.h"

#include "core/setup_data/engine_tables.h"
#include "core/strings/config_hex.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "core/variables/variable_cache.h"
#include "forms/callbacks/driver_call.h"
#include "forms/config/config_strings.h"
#include "forms/config/driver_answers.h"
#include "forms/model/lookup.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

// Network drivers publish this store and cannot take a write to it.
bool IsReadOnlyStore(const VariableRecord& variable) {
  constexpr EFI_GUID kUndiStoreGuid = Guid("A31ABB16-C627-475B-988E-7EE0776740F3");
  return variable.vendor == kUndiStoreGuid && ViewOf(variable.name.data()) == u"UndiNVData";
}

// Routing knows only buffers, so the elements of a name/value store are asked of their driver.
EFI_STATUS Ask(VariableIndex index, const std::u16string& request, PoolPtr<char16_t>& results) {
  const VariableRecord& variable = Tables().variables[index];
  const DriverCall call({variable.hii_handle, index});
  const char16_t* progress = nullptr;
  char16_t* answer = nullptr;
  EFI_STATUS status = EFI_SUCCESS;
  if (variable.flags.name_value) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
    status = LocateConfigAccess(variable.hii_handle, access);
    if (!Failed(status))
      status = access->ExtractConfig(access, request.c_str(), &progress, &answer);
  } else {
    status = Hii().routing->ExtractConfig(Hii().routing, request.c_str(), &progress, &answer);
  }
  if (!Failed(status)) results.reset(answer);
  return status;
}

EFI_STATUS TakeElement(std::u16string_view results, std::u16string_view name, MutableBytes value) {
  const auto digits = FindConfigField(FindSubString(results, u"&PATH=").value_or(u""), name);
  if (!digits) return EFI_NOT_FOUND;
  ConfigHexToValue(*digits, value);
  return EFI_SUCCESS;
}

// A driver may answer in several blocks, with more than it was asked, or with less. `given` marks
// the bytes that it answered.
EFI_STATUS TakeBlocks(std::u16string_view results, size_t offset, MutableBytes value,
                      std::vector<bool>& given) {
  const std::optional<std::vector<ConfigBlock>> blocks = ParseConfigBlocks(results);
  if (!blocks || blocks->empty()) return EFI_NOT_FOUND;
  ZeroBytes(value);
  given.assign(value.size(), false);
  for (const ConfigBlock& block : *blocks) {
    // The width is the driver's word, so nothing is sized from it: digits that it leaves out are
    // zeros.
    const std::vector<uint8_t> number = HexStringToBuffer(block.value);
    const size_t start = std::max(block.offset, offset);
    const size_t end = std::min(block.offset + block.width, offset + value.size());
    for (size_t at = start; at < end; ++at) {
      const size_t digit = at - block.offset;
      value[at - offset] = digit < number.size() ? number[digit] : 0;
      given[at - offset] = true;
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS Route(const std::u16string& configuration, CallbackContext context) {
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  const DriverCall call(context);
  const char16_t* progress = nullptr;
  return Hii().routing->RouteConfig(Hii().routing, configuration.c_str(), &progress);
}

EFI_STATUS RouteWhole(VariableIndex index, ByteView value) {
  const VariableRecord& variable = Tables().variables[index];
  std::optional<std::u16string> text = GetConfigHeader(variable);
  if (!text) return EFI_NOT_FOUND;
  if (variable.flags.name_value) {
    *text += u'&';
    *text += variable.name.data();
    *text += u'=' + ConfigValueToHexString(value);
  } else {
    const std::vector<ByteRange> ranges = RangesToRoute(index, value);
    if (ranges.empty()) return EFI_SUCCESS;
    for (const ByteRange& range : ranges)
      AppendConfigBlock(*text, range.offset, value.subspan(range.offset, range.width));
  }
  const EFI_STATUS status = Route(*text, {variable.hii_handle, index});
  ClearAndFreeString(*text);  // It may hold a driver's password.
  return status;
}

// Whether the driver never gave a value, and the cache still holds what was put in its place.
bool IsUneditedStandIn(VariableIndex index, ByteView value) {
  const VariableCache& defaults = Caches().standard_defaults;
  std::vector<uint8_t> bytes(value.size());
  if (index < defaults.size()) CopyBytes(bytes, defaults[index].view());
  return SameBytes(bytes, value) && Failed(ExtractVariableData(index, 0, bytes));
}

}  // namespace

std::optional<std::u16string> GetConfigHeader(const VariableRecord& variable) {
  if (variable.hii_handle == nullptr) return std::nullopt;
  const std::optional<DevicePathView> driver = GetHandleDevicePath(variable.hii_handle);
  if (!driver) return std::nullopt;
  return BuildConfigHeader(variable, *driver);
}

EFI_STATUS LocateConfigAccess(EFI_HII_HANDLE handle, EFI_HII_CONFIG_ACCESS_PROTOCOL*& access) {
  EFI_HANDLE driver = nullptr;
  EFI_STATUS status = LocateHiiProtocols();
  if (!Failed(status))
    status = Hii().database->GetPackageListHandle(Hii().database, handle, &driver);
  if (Failed(status)) return status;
  return Failed(HandleProtocol(driver, access)) ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS ExtractVariableData(VariableIndex index, size_t offset, MutableBytes value) {
  const VariableRecord* variable = GetVariableByIndex(index);
  if (variable == nullptr || value.empty()) return EFI_INVALID_PARAMETER;
  std::optional<std::u16string> request = GetConfigHeader(*variable);
  if (!request) return EFI_NOT_FOUND;
  const bool name_value = variable->flags.name_value;
  if (name_value) {
    *request += u'&';
    *request += variable->name.data();
  } else {
    AppendConfigBlock(*request, offset, value.size());
  }

  PoolPtr<char16_t> answer;
  EFI_STATUS status = Ask(index, *request, answer);
  const std::u16string_view results = ViewOf(answer.get());
  if (!Failed(status)) status = CheckConfigResponse(results, name_value);
  if (Failed(status)) return status;
  if (name_value) return TakeElement(results, variable->name.data(), value);
  std::vector<bool> given;
  status = TakeBlocks(results, offset, value, given);
  if (!Failed(status) && offset == 0 && value.size() == variable->size)
    NoteDriverAnswer(index, value, std::move(given));
  return status;
}

EFI_STATUS RouteVariableData(VariableIndex index, ByteView value) {
  const VariableRecord* variable = GetVariableByIndex(index);
  if (variable == nullptr) return EFI_INVALID_PARAMETER;
  if (IsReadOnlyStore(*variable)) return EFI_SUCCESS;
  // A formset that has gone must not keep the others from being saved, but its edits are lost.
  if (variable->hii_handle == nullptr)
    return HoldsEdits(index, value) ? EFI_NOT_FOUND : EFI_SUCCESS;
  // Nor must a driver that serves no storage for its forms, unless an edit is lost by that.
  const EFI_STATUS status = RouteWhole(index, value);
  return Failed(status) && IsUneditedStandIn(index, value) ? EFI_SUCCESS : status;
}

EFI_STATUS RouteActionConfig(const ControlRecord& control) {
  if (!control.question) return EFI_UNSUPPORTED;
  const EFI_STRING_ID id = control.question.As<EFI_IFR_ACTION>().QuestionConfig;
  if (control.question.code() != EFI_IFR_ACTION_OP || id == 0) return EFI_SUCCESS;
  const std::u16string configuration = TextOf(control.hii_handle, id);
  return configuration.empty() ? EFI_SUCCESS : Route(configuration, ContextOf(control));
}

}  // namespace orvo
