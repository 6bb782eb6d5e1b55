#include "core/drives/drive_list.h"

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"

namespace orvo {
namespace {

constexpr size_t kModelLength = 40;
constexpr size_t kLabelRoom = 60;

struct DriveList {
  ~DriveList() { Replace({}); }

  void Replace(std::vector<HddSecurityEntry> newer) {
    WipeBytes(WritableElementBytes(entries));
    entries = std::move(newer);
    shared_entries = entries.empty() ? nullptr : entries.data();
    shared_count = static_cast<uint16_t>(entries.size());
  }

  std::vector<HddSecurityEntry> entries;
  bool frozen = false;

  // The storage drivers hold the addresses of these.
  HddSecurityEntry* shared_entries = nullptr;
  uint16_t shared_count = 0;
};

ModuleState<DriveList> g_drives;

EFI_STRING_ID AddHiiString(const std::u16string& text) {
  std::optional<EFI_STRING_ID> id = AddStringInPackageLanguages(OwnPackage(), text);
  if (!id) id = AddStringAllLanguages(OwnPackage(), text);
  return id.value_or(0);
}

std::u16string DriveLabel(DriveBus bus, std::optional<uint32_t> port, size_t position,
                          const std::u16string& model) {
  std::array<char16_t, kLabelRoom> label;
  if (bus == DriveBus::kNvme) {
    FormatWide(label, u"%s", model);
  } else if (port) {
    FormatWide(label, u"%s%d:%s", u"P", *port, model);
  } else {
    FormatWide(label, u"%s%d:%s", TextOf(Text::kDriveLabel), position, model);
  }
  return label.data();
}

bool IsOnPciController(EFI_HANDLE handle) {
  const std::optional<DevicePathView> path = DevicePathView::OfHandle(handle);
  return path && path->Find(kPciNode);
}

std::optional<HddSecurityEntry> NewEntry(EFI_HANDLE handle, size_t position) {
  auto* security = HandleProtocol<HddSecurityProtocol>(handle);
  if (security == nullptr) return std::nullopt;
  security->drive_count = &g_drives->shared_count;
  security->drive_list = &g_drives->shared_entries;

  std::optional<uint32_t> port;
  if (security->bus == DriveBus::kAhci) {
    auto* disk = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(handle);
    if (disk == nullptr) return std::nullopt;
    uint32_t channel = 0;
    uint32_t device = 0;
    if (!Failed(disk->WhichIde(disk, &channel, &device))) port = channel;
  }
  if (!IsOnPciController(handle)) return std::nullopt;
  const std::optional<AtaSecurityStatus> status = SecurityStatusOf(*security);
  const std::optional<std::u16string> model = DriveModelName(handle);
  if (!status || !model) return std::nullopt;

  HddSecurityEntry entry = {};
  entry.security = security;
  entry.strings = OwnPackage();
  entry.model = AddHiiString(*model);
  entry.label = AddHiiString(DriveLabel(security->bus, port, position, *model));
  entry.locked = status->locked;
  entry.handle = handle;
  return entry;
}

const HddSecurityEntry* ListedEntry(EFI_HANDLE handle) {
  for (const HddSecurityEntry& entry : g_drives->entries) {
    if (entry.handle == handle && entry.security == HandleProtocol<HddSecurityProtocol>(handle)) {
      return &entry;
    }
  }
  return nullptr;
}

// A drive keeps its entry while the same protocol stays on the same handle.
bool IsListed(std::span<const EFI_HANDLE> present) {
  return std::ranges::equal(present, g_drives->entries,
                            [](EFI_HANDLE handle, const HddSecurityEntry& entry) {
                              return ListedEntry(handle) == &entry;
                            });
}

bool SameDrives(std::span<const HddSecurityEntry> a, std::span<const HddSecurityEntry> b) {
  return std::ranges::equal(a, b, [](const HddSecurityEntry& x, const HddSecurityEntry& y) {
    return x.handle == y.handle && x.security == y.security;
  });
}

// Field by field, so that the kept password is copied as a secret.
void CopyEntry(const HddSecurityEntry& from, HddSecurityEntry& to) {
  to.security = from.security;
  to.strings = from.strings;
  to.model = from.model;
  to.label = from.label;
  to.locked = from.locked;
  to.master_unlocked = from.master_unlocked;
  to.prompted = from.prompted;
  CopySecretBytes(WritableBytesOf(to.password), BytesOf(from.password));
  to.handle = from.handle;
}

}  // namespace

std::span<HddSecurityEntry> EnumerateHddSecurity() {
  const std::vector<EFI_HANDLE> present = HandlesWith<HddSecurityProtocol>();
  if (IsListed(present)) return g_drives->entries;
  std::vector<HddSecurityEntry> newer;
  // Growing would leave copies of the kept passwords behind.
  newer.reserve(present.size());
  for (EFI_HANDLE handle : present) {
    if (const HddSecurityEntry* listed = ListedEntry(handle)) {
      CopyEntry(*listed, newer.emplace_back());
    } else if (const std::optional<HddSecurityEntry> entry = NewEntry(handle, newer.size())) {
      newer.push_back(*entry);
    }
  }
  // Such as when a drive that the list leaves out is still there.
  if (SameDrives(newer, g_drives->entries)) {
    WipeBytes(WritableElementBytes(newer));
  } else {
    g_drives->Replace(std::move(newer));
  }
  return g_drives->entries;
}

HddSecurityEntry* GetHddSecurityEntry(size_t drive) {
  const std::span<HddSecurityEntry> entries = EnumerateHddSecurity();
  return drive < entries.size() ? &entries[drive] : nullptr;
}

std::optional<std::u16string> DriveModelName(EFI_HANDLE handle) {
  const auto* security = HandleProtocol<HddSecurityProtocol>(handle);
  if (security == nullptr || security->bus > DriveBus::kNvme || security->device == nullptr) {
    return std::nullopt;
  }
  const DriveName* name = security->device->name;
  if (name == nullptr || name->model == nullptr) return std::nullopt;
  std::u16string model;
  for (const char16_t* at = name->model; model.size() < kModelLength && *at != 0; ++at) {
    model += *at;
  }
  model.erase(model.find_last_not_of(u' ') + 1);
  return model;
}

std::optional<AtaSecurityStatus> SecurityStatusOf(HddSecurityProtocol& security) {
  AtaSecurityStatus status = {};
  if (Failed(security.GetSecurityStatus(&security, &status))) return std::nullopt;
  return status;
}

std::optional<DrivePasswordFlags> PasswordFlagsOf(HddSecurityProtocol& security) {
  DrivePasswordFlags flags = {};
  if (Failed(security.GetPasswordFlags(&security, &flags))) return std::nullopt;
  return flags;
}

void EFIAPI EngineProtocolListDrives() {
  DriveList& drives = *g_drives;
  if (!drives.frozen) {
    for (EFI_HANDLE handle : HandlesWith<HddSecurityProtocol>()) {
      auto* security = HandleProtocol<HddSecurityProtocol>(handle);
      if (security != nullptr && !Failed(security->FreezeLock(security))) drives.frozen = true;
    }
  }
  for (HddSecurityEntry& entry : drives.entries) WipeBytes(WritableBytesOf(entry.password));
}

bool AreDrivesFrozen() { return g_drives->frozen; }

}  // namespace orvo
