#include "core/setup_data/engine_tables.h"

#include "platform/runtime/module_state.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr uint32_t kDefaultsLoadedVarstore = 0xF017;

ModuleState<SetupDataBlob> g_blob;
ModuleState<EngineTables> g_tables;

}  // namespace

EngineTables& Tables() { return *g_tables; }

const SetupDataBlob& BuildTimeData() { return *g_blob; }

EFI_STATUS LoadSetupDataBlob(EFI_HANDLE image) {
  EFI_LOADED_IMAGE_PROTOCOL* loaded = nullptr;
  EFI_FIRMWARE_VOLUME2_PROTOCOL* volume = nullptr;
  EFI_STATUS status = HandleProtocol(image, loaded);
  if (!Failed(status)) status = HandleProtocol(loaded->DeviceHandle, volume);
  if (Failed(status)) return status;
  const std::optional<EFI_GUID> file = FirmwareFileOf(*loaded);
  if (!file) return EFI_NOT_FOUND;

  for (size_t instance = 0;; ++instance) {
    Buffer section;
    status = ReadFvSection(*volume, *file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance, section);
    if (Failed(status)) return status;
    ByteReader in(section.view());
    if (in.Read<EFI_GUID>() == kSetupDataSectionGuid) return LoadSetupDataBlob(in.Rest());
  }
}

EFI_STATUS LoadSetupDataBlob(ByteView bytes) {
  std::optional<SetupDataBlob> blob = ParseSetupDataBlob(bytes);
  if (!blob) return EFI_VOLUME_CORRUPTED;
  *g_blob = std::move(*blob);
  Tables().screen_strings = g_blob->screen_strings;
  return EFI_SUCCESS;
}

void BindSetupDataBlob() {
  const SetupDataBlob& blob = BuildTimeData();
  EngineTables& tables = Tables();
  tables.pages.clear();
  for (const BuildTimePage& page : blob.pages) tables.pages.push_back(page.record);
  tables.variables.assign(blob.variables.begin(), blob.variables.end());
  tables.formset_ids.assign(blob.formset_ids.begin(), blob.formset_ids.end());
}

PageRecord* GetPageByIndex(size_t index) {
  std::deque<PageRecord>& pages = Tables().pages;
  return index < pages.size() ? &pages[index] : nullptr;
}

VariableRecord* GetVariableByIndex(VariableIndex index) {
  std::deque<VariableRecord>& variables = Tables().variables;
  return index < variables.size() ? &variables[index] : nullptr;
}

std::optional<VariableIndex> FindVariableByKey() {
  for (VariableIndex index = 0; index < Tables().variables.size(); ++index) {
    if (Tables().variables[index].varstore_id == kDefaultsLoadedVarstore) return index;
  }
  return std::nullopt;
}

}  // namespace orvo
