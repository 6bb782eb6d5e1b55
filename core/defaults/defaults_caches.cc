#include "core/defaults/defaults_caches.h"

#include "core/defaults/default_legacy_order.h"
#include "core/hooks/hooks.h"
#include "core/setup_data/engine_tables.h"
#include "core/variables/variable_storage.h"
#include "platform/protocols/default_orders.h"
#include "platform/protocols/defaults_images.h"
#include "platform/protocols/password_record.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<Buffer> g_stored_language;

bool TakesFormDefaults(VariableIndex index) {
  return index != var::kLanguage && index != var::kBootOrder && index != var::kLegacyDevOrder;
}

void PutDefault(VariableCache& cache, const ControlRecord& control, ByteView value) {
  AccessVariableCache(kWrite, cache, control.variable, control.value_offset,
                      Clip(value, 0, control.value_width));
}

void ApplyImage(const VariableName& image_name, VariableCache& cache) {
  const Buffer image = ReadVariableAlloc(image_name);
  const auto store = ImageStore::InitImageStore(image.view());
  for (VariableIndex index = 0; image && index < cache.size(); ++index) {
    ApplyDefaultsImage(index, store, cache[index]);
  }
}

void SetDefaultOrder(VariableIndex index, Buffer order) {
  VariableCaches& caches = Caches();
  if (index >= caches.standard_defaults.size()) return;
  caches.standard_defaults[index] = std::move(order);
  caches.manufacturing_defaults[index] = {};
}

}  // namespace

EFI_STATUS LoadDefaultBootOrders() {
  const EFI_STATUS status = LoadDefaultsCaches();
  StoredLanguageCopy() = ReadVariableByIndex(var::kLanguage);
  SetDefaultOrder(var::kBootOrder, ReadVariableAlloc(kDefaultBootOrder));
  SetDefaultOrder(var::kDriverOrder, ReadVariableAlloc(kDefaultDriverOrder));
  SetDefaultOrder(var::kLegacyDevOrder,
                  MapLegacyDevOrderToBbs(ReadVariableAlloc(kDefaultLegacyDevOrder).view()));
  CallHook(HOOK_DEFAULT_ORDERS_LOADED);
  return status;
}

EFI_STATUS LoadDefaultsCaches() {
  VariableCaches& caches = Caches();
  const size_t count = Tables().variables.size();
  caches.standard_defaults = VariableCache(count);
  caches.manufacturing_defaults = VariableCache(count);
  EFI_STATUS status = EFI_SUCCESS;
  for (VariableIndex index = 0; index < count; ++index) {
    status = FirstError(status, StartDefaultsFrom(index, ReadVariableByIndex(index).view()));
  }
  for (const PageRecord& page : Tables().pages) {
    if (page.hii_handle != nullptr) LoadPageControlDefaults(page);
  }
  ApplyImage(kStdDefaults, caches.standard_defaults);
  ApplyImage(kMfgDefaults, caches.manufacturing_defaults);
  return status;
}

Buffer& StoredLanguageCopy() { return *g_stored_language; }

void ApplyDefaultsImage(VariableIndex index, const ImageStore& store, VariableCacheEntry& entry) {
  const VariableRecord* record = GetVariableByIndex(index);
  if (record == nullptr || record->flags.memory_only) return;
  const ByteView value = store.GetStoreData(record->Name()).value_or(ByteView());
  // Loading defaults keeps the passwords of a whole stored record, over an image of any size: the
  // operating system can write one.
  constexpr size_t kPasswordBytes = offsetof(PasswordRecord, logo);
  const bool keeps_passwords = index == var::kPasswords && entry.size() > kPasswordBytes;
  const size_t kept = keeps_passwords ? kPasswordBytes : 0;
  if (value.size() > entry.size() && !ReallocCopy(entry, value.size())) return;
  CopyBytes(Clip(entry.bytes(), kept), Clip(value, kept));
}

EFI_STATUS StartDefaultsFrom(VariableIndex index, ByteView stored) {
  for (VariableCache* cache : {&Caches().standard_defaults, &Caches().manufacturing_defaults}) {
    if (index >= cache->size()) continue;
    (*cache)[index] = Buffer::CopyOf(stored);
    if ((*cache)[index].size() != stored.size()) return EFI_OUT_OF_RESOURCES;
  }
  return EFI_SUCCESS;
}

void LoadPageControlDefaults(const PageRecord& page) {
  for (const ControlRecord* control : page.controls) {
    if (!TakesFormDefaults(control->variable) || control->defaults.width() == 0 ||
        control->value_width == 0 || control->type == ControlType::kPassword) {
      continue;
    }
    PutDefault(Caches().manufacturing_defaults, *control, control->defaults.manufacturing);
    PutDefault(Caches().standard_defaults, *control, control->defaults.standard);
  }
}

// One that lives in memory grows with its formset's questions, and only the new ones are filled.
void CompleteFromDefaults(VariableIndex index) {
  VariableCaches& caches = Caches();
  const size_t cached = CachedBytes(index).size();
  if (index >= caches.standard_defaults.size()) return;
  if (cached != 0 && !Tables().variables[index].flags.memory_only) return;
  AccessVariableCache(kWrite, caches.edited, index, cached,
                      Clip(caches.standard_defaults[index].view(), cached));
}

}  // namespace orvo
