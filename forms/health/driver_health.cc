#include "forms/health/driver_health.h"

#include "core/boot/device_path_text.h"
#include "core/setup_data/engine_tables.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_cache.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr EFI_GUID DRIVER_HEALTH_COUNT_GUID = Guid("58279C2D-FB19-466E-B42E-CD437016DC25");
constexpr VariableName kControllerCount{u"DrvHealthCtrlCnt", DRIVER_HEALTH_COUNT_GUID};

constexpr Text DriverHealthStatusText[] = {
    Text::kHealthHealthy, Text::kHealthRepairRequired,    Text::kHealthConfigurationRequired,
    Text::kHealthFailed,  Text::kHealthReconnectRequired, Text::kHealthRebootRequired};

constexpr size_t kMostMessages = 15;

struct ChosenDriver {
  EFI_HANDLE handle = nullptr;
  std::vector<HealthRecord> records;
};

ModuleState<ChosenDriver> g_chosen;

// Looked up at each use, since the driver may have been stopped.
EFI_DRIVER_HEALTH_PROTOCOL* HealthOf(EFI_HANDLE driver) {
  return driver != nullptr ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver) : nullptr;
}

EFI_HANDLE NthDriver(size_t n) {
  for (const EFI_HANDLE handle : HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>()) {
    if (HealthOf(handle) != nullptr && n-- == 0) return handle;
  }
  return nullptr;
}

std::optional<EFI_DRIVER_HEALTH_STATUS> StatusOf(EFI_HANDLE driver, EFI_HANDLE controller,
                                                 EFI_HANDLE child) {
  EFI_DRIVER_HEALTH_PROTOCOL* health = HealthOf(driver);
  EFI_DRIVER_HEALTH_STATUS status = EfiDriverHealthStatusFailed;
  if (health == nullptr ||
      Failed(health->GetHealthStatus(health, controller, child, &status, nullptr, nullptr))) {
    return std::nullopt;
  }
  return status;
}

std::u16string WithStatus(std::u16string name, std::optional<EFI_DRIVER_HEALTH_STATUS> status) {
  if (!status || *status >= std::size(DriverHealthStatusText)) return name;
  return FormatWideUnbounded(u"%s     %s", name, TextOf(DriverHealthStatusText[*status]));
}

// The driver's own name without a controller, in the first language that it knows.
std::optional<std::u16string> NameFrom(EFI_HANDLE driver, const HealthRecord* record) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  if (names == nullptr || names->SupportedLanguages == nullptr) return std::nullopt;
  const std::string_view languages = names->SupportedLanguages;
  const std::string language(languages.substr(0, languages.find(';')));
  const char16_t* name = nullptr;
  const EFI_STATUS status = record == nullptr
                                ? names->GetDriverName(names, language.c_str(), &name)
                                : names->GetControllerName(names, record->controller, record->child,
                                                           language.c_str(), &name);
  if (Failed(status) || name == nullptr) return std::nullopt;
  return name;
}

uintptr_t NumberOf(EFI_HANDLE handle) { return reinterpret_cast<uintptr_t>(handle); }

bool AppendHealthRecord(EFI_HANDLE controller, EFI_HANDLE child) {
  const auto status = StatusOf(g_chosen->handle, controller, child);
  if (status) g_chosen->records.push_back({controller, child, *status});
  return status.has_value();
}

std::optional<uint8_t> ShowBox(const std::u16string& text, BoxType type) {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  uint8_t button = kNoButtonChosen;
  if (screen == nullptr || Failed(screen->DisplayMessageBox(TextOf(Text::kDriverHealth).c_str(),
                                                            text.c_str(), type, &button))) {
    return std::nullopt;
  }
  return button;
}

bool Proceed(Text question) { return ShowBox(TextOf(question), BoxType::kOkCancel) == 0; }

bool Repair(const HealthRecord& record) {
  EFI_DRIVER_HEALTH_PROTOCOL* health = HealthOf(g_chosen->handle);
  return health && !Failed(health->Repair(health, record.controller, record.child, nullptr));
}

// Brings the status up to date and shows what the driver has to say. The result is the form that
// would configure the controller, if it needs that.
EFI_HII_HANDLE Consult(HealthRecord& record) {
  EFI_DRIVER_HEALTH_PROTOCOL* health = HealthOf(g_chosen->handle);
  EFI_DRIVER_HEALTH_HII_MESSAGE* list = nullptr;
  EFI_HII_HANDLE form = nullptr;
  if (health == nullptr || Failed(health->GetHealthStatus(health, record.controller, record.child,
                                                          &record.status, &list, &form))) {
    return nullptr;
  }
  const PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages(list);
  if (record.status != EfiDriverHealthStatusConfigurationRequired) form = nullptr;
  ShowHealthMessages(messages.get());
  return form;
}

void LeadToForm(ControlRecord& row, EFI_HII_HANDLE form) {
  for (PageRecord& page : Tables().pages) {
    if (form == nullptr || page.hii_handle != form) continue;
    row.destination_page = page.number;
    page.flags.entry_page = false;
    page.parent = row.page;
    return;
  }
}

void Reconnect(EFI_HANDLE controller) {
  Boot().DisconnectController(controller, nullptr, nullptr);
  Boot().ConnectController(controller, nullptr, nullptr, true);
}

void RepairAllAndReboot() {
  for (const HealthRecord& record : std::exchange(g_chosen->records, {})) {
    if (record.status == EfiDriverHealthStatusRepairRequired) Repair(record);
  }
  Runtime().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

std::optional<std::u16string> HealthDriverEntryText(size_t driver) {
  const EFI_HANDLE handle = NthDriver(driver);
  if (handle == nullptr) return std::nullopt;
  std::optional<std::u16string> name = NameFrom(handle, nullptr);
  if (!name) {
    const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
    if (!path) return FormatWideUnbounded(TextOf(Text::kNamelessDriver), NumberOf(handle));
    name = DevicePathToDisplayText(*path);
  }
  return WithStatus(*name, StatusOf(handle, nullptr, nullptr));
}

std::span<const HealthRecord> ListHealthControllers(size_t driver) {
  *g_chosen = {NthDriver(driver)};
  const std::vector<EFI_HANDLE> handles = EveryHandle();
  for (const EFI_HANDLE controller : handles) {
    if (!AppendHealthRecord(controller, nullptr)) continue;
    for (const EFI_HANDLE child : handles) AppendHealthRecord(controller, child);
  }
  return g_chosen->records;
}

EFI_STATUS StoreHealthControllerCount(size_t driver) {
  const uint64_t count = ListHealthControllers(driver).size();
  const EFI_STATUS status = WriteVariable(kControllerCount, kVolatileBootOnly, BytesOf(count));
  ReloadVariable(var::kHealthControllerCount);
  return status;
}

std::optional<std::u16string> HealthControllerEntryText(size_t controller) {
  if (controller >= g_chosen->records.size()) return std::nullopt;
  HealthRecord& record = g_chosen->records[controller];
  const auto status = StatusOf(g_chosen->handle, record.controller, record.child);
  if (!status) return std::nullopt;
  record.status = *status;
  const std::u16string nameless = FormatWideUnbounded(
      TextOf(Text::kNamelessController), NumberOf(record.controller), NumberOf(record.child));
  return WithStatus(NameFrom(g_chosen->handle, &record).value_or(nameless), status);
}

void RepairDriverHealth(ControlRecord& row, size_t controller) {
  if (controller >= g_chosen->records.size()) return;
  HealthRecord& record = g_chosen->records[controller];
  switch (record.status) {
    case EfiDriverHealthStatusRepairRequired:
      if (Repair(record)) LeadToForm(row, Consult(record));
      break;
    case EfiDriverHealthStatusReconnectRequired:
      if (Proceed(Text::kReconnectControllerQuestion)) Reconnect(record.controller);
      break;
    case EfiDriverHealthStatusRebootRequired:
      if (Proceed(Text::kRebootQuestion)) RepairAllAndReboot();
      break;
    default:
      LeadToForm(row, Consult(record));
      break;
  }
}

void ShowHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  std::u16string text;
  for (size_t i = 0; messages != nullptr && i < kMostMessages && messages[i].HiiHandle; ++i) {
    if (messages[i].StringId == kNoString) continue;
    if (const auto line = StringById(messages[i].HiiHandle, messages[i].StringId)) {
      text += *line + u'\n';
    }
  }
  if (!text.empty()) ShowBox(text, BoxType::kOk);
}

}  // namespace orvo
