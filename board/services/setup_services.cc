#include "board/services/setup_services.h"

#include "board/seams/service_dialogs.h"
#include "core/seams/forms_engine.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_storage.h"
#include "platform/uefi/byte_writer.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

static_assert(sizeof(EngineData::CacheEntry) == sizeof(VariableCacheEntry));

struct Services {
  Services();

  SetupServicesProtocol protocol;
  PublishedProtocol published;
  SetupServicesProtocol* located = nullptr;
  std::vector<uint8_t> variable_list;
};

ModuleState<Services> g_services;

ServiceDialogs& Dialogs() { return Seam<ServiceDialogs>::Get(); }

// Modules index the cache by the list, which may have grown since the cache was last used.
VariableCache& CacheForEveryVariable() {
  VariableCache& cache = Caches().edited;
  if (cache.empty()) LoadVariableCache();
  cache.resize(std::max(cache.size(), Tables().variables.size()));
  return cache;
}

std::vector<uint8_t> BuildVariableList() {
  const auto& variables = Tables().variables;
  const size_t head_size = (1 + variables.size()) * sizeof(uint32_t);
  const size_t padding = head_size % alignof(VariableRecord);
  ByteWriter list;
  list.U32(static_cast<uint32_t>(variables.size()));
  for (size_t i = 0; i < variables.size(); ++i) {
    list.U32(static_cast<uint32_t>(head_size + padding + i * sizeof(VariableRecord)));
  }
  list.Zeros(padding);
  for (const VariableRecord& record : variables) list.Write(record);
  return list.Take();
}

EFI_STATUS EFIAPI GetEngineData(EngineData* data) {
  if (data == nullptr) return EFI_INVALID_PARAMETER;
  data->variable_cache = reinterpret_cast<EngineData::CacheEntry*>(CacheForEveryVariable().data());
  // Copied, not moved: a list of the same size then stays where other modules know it.
  const std::vector<uint8_t> list = BuildVariableList();
  g_services->variable_list = list;
  data->variable_list = g_services->variable_list.data();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteVariableMember(uint32_t index, const void* data, size_t size) {
  if (data == nullptr && size != 0) return EFI_INVALID_PARAMETER;
  return WriteVariableByIndex(index, {static_cast<const uint8_t*>(data), size});
}

void* EFIAPI ReadVariableMember(uint32_t index, size_t* size) {
  Buffer value = ReadVariableByIndex(index);
  if (size != nullptr) *size = value.size();
  return value ? value.Release() : nullptr;
}

uint8_t EFIAPI ShowMessageBoxById(const MessageRecord* record, BoxType type) {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  if (screen == nullptr || record == nullptr) return kNoButtonChosen;
  const std::u16string title = TextOf(record->package, record->title);
  const std::u16string message = TextOf(record->package, record->message);
  uint8_t button = kNoButtonChosen;
  const EFI_STATUS status =
      screen->DisplayMessageBox(title.c_str(), message.c_str(), type, &button);
  return Failed(status) ? kNoButtonChosen : button;
}

EFI_STATUS EFIAPI FindVariableBufferMember(const char16_t* name, const EFI_GUID* vendor,
                                           uint8_t** buffer, size_t* size) {
  if (name == nullptr || vendor == nullptr || buffer == nullptr) return EFI_INVALID_PARAMETER;
  VariableCache& cache = CacheForEveryVariable();
  for (VariableIndex index = 0; const VariableRecord* record = GetVariableByIndex(index); ++index) {
    if (record->vendor != *vendor || std::u16string_view(record->name.data()) != name) continue;
    *buffer = cache[index] ? cache[index].data() : nullptr;
    if (size != nullptr) *size = cache[index].size();
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

uint64_t EFIAPI GetEditInputFlags() { return Dialogs().GetEditInputFlags(); }

EFI_STATUS EFIAPI NoOperation() { return EFI_SUCCESS; }

EFI_STATUS EFIAPI OpenEditBox(EFI_HII_HANDLE package, EFI_STRING_ID prompt, EFI_STRING_ID help,
                              char16_t* text, size_t max_length) {
  if (text == nullptr) return EFI_INVALID_PARAMETER;
  return Dialogs().RunEditBox(package, prompt, help, {text, max_length + 1});
}

EFI_STATUS EFIAPI LaunchUserProfilePage(UserProfileCallback callback) {
  return callback != nullptr ? Dialogs().LaunchUserProfilePage(callback) : EFI_INVALID_PARAMETER;
}

void EFIAPI RequestLoadDefaults() { Forms().LoadDefaults(Caches().standard_defaults, nullptr); }

Services::Services()
    : protocol{GetEngineData,
               WriteVariableMember,
               ReadVariableMember,
               ShowMessageBoxById,
               FindVariableBufferMember,
               GetEditInputFlags,
               NoOperation,
               OpenEditBox,
               LaunchUserProfilePage,
               RequestLoadDefaults} {}

}  // namespace

void InstallSetupServicesProtocol() {
  Services& services = *g_services;
  if (!services.published) services.published.Install(&services.protocol, ImageHandle());
  SignalProtocolEvent(SETUP_SERVICES_READY_GUID);
}

SetupServicesProtocol* LocateSetupServices() {
  if (g_services->located == nullptr) LocateProtocol(g_services->located);
  return g_services->located;
}

MutableBytes FindVariableBuffer(const VariableName& variable) {
  const SetupServicesProtocol* services = LocateSetupServices();
  uint8_t* buffer = nullptr;
  size_t size = 0;
  if (services == nullptr ||
      Failed(services->FindVariableBuffer(variable.name, &variable.vendor, &buffer, &size)) ||
      buffer == nullptr) {
    return {};
  }
  return {buffer, size};
}

}  // namespace orvo
