#include "tests/support/fake_hii.h"

#include <algorithm>
#include <cstring>

#include "platform/uefi/byte_writer.h"
#include "tests/support/fake_firmware.h"

namespace orvo::test {
namespace {

auto OfType(uint8_t type) {
  return [type](const Bytes& package) { return PackageType(package) == type; };
}

}  // namespace

std::vector<Bytes> FakeHii::List::AllPackages() const {
  std::vector<Bytes> all = packages;
  for (const StringPackage& strings : languages) all.push_back(MakeStringPackage(strings));
  return all;
}

StringPackage* FakeHii::List::Language(std::string_view language) {
  for (StringPackage& strings : languages) {
    if (strings.language == language) return &strings;
  }
  return nullptr;
}

const std::u16string* FakeHii::List::Text(EFI_STRING_ID id, std::string_view language) const {
  for (const StringPackage& strings : languages) {
    if (strings.language != language) continue;
    const auto found = strings.texts.find(id);
    if (found != strings.texts.end()) return &found->second;
  }
  return nullptr;
}

bool FakeHii::List::HasString(EFI_STRING_ID id) const {
  return std::any_of(languages.begin(), languages.end(),
                     [id](const StringPackage& strings) { return strings.texts.contains(id); });
}

FakeHii::FakeHii() {
  database_.NewPackageList = Serve<&FakeHii::NewPackageList, Service::kNewPackageList>::Call;
  database_.RemovePackageList = Serve<&FakeHii::RemovePackageList>::Call;
  database_.UpdatePackageList =
      Serve<&FakeHii::UpdatePackageList, Service::kUpdatePackageList>::Call;
  database_.ListPackageLists = Serve<&FakeHii::ListPackageLists, Service::kListPackageLists>::Call;
  database_.ExportPackageLists =
      Serve<&FakeHii::ExportPackageLists, Service::kExportPackageLists>::Call;
  database_.RegisterPackageNotify =
      Serve<&FakeHii::RegisterPackageNotify, Service::kRegisterPackageNotify>::Call;
  database_.UnregisterPackageNotify = Serve<&FakeHii::UnregisterPackageNotify>::Call;
  database_.GetPackageListHandle = Serve<&FakeHii::GetPackageListHandle>::Call;
  strings_.NewString = Serve<&FakeHii::NewString, Service::kNewString>::Call;
  strings_.GetString = Serve<&FakeHii::GetString, Service::kGetString>::Call;
  strings_.SetString = Serve<&FakeHii::SetString, Service::kSetString>::Call;
  strings_.GetLanguages = Serve<&FakeHii::GetLanguages>::Call;
  FakeProtocols& protocols = Firmware().protocols;
  protocols.Provide(&strings_, protocols.Provide(&database_));
}

EFI_HII_HANDLE FakeHii::Add(ByteView list, EFI_HANDLE driver) {
  EFI_HII_HANDLE handle = nullptr;
  if (Failed(NewPackageList(list.data(), driver, &handle))) {
    Firmware().Complain("The test's package list is malformed, or was there already");
  }
  if (handle != nullptr) lists_.at(handle).added_by_test = true;
  return handle;
}

void FakeHii::ForgetListsOfTheCode() {
  std::erase_if(lists_, [](const auto& entry) { return !entry.second.added_by_test; });
}

std::optional<std::u16string> FakeHii::String(EFI_HII_HANDLE handle, EFI_STRING_ID id,
                                              std::string_view language) const {
  const std::u16string* text = lists_.at(handle).Text(id, language);
  return text != nullptr ? std::optional(*text) : std::nullopt;
}

std::optional<FakeHii::List> FakeHii::Parse(const void* list) {
  if (list == nullptr) return std::nullopt;
  EFI_HII_PACKAGE_LIST_HEADER header;
  std::memcpy(&header, list, sizeof(header));
  auto packages = SplitPackageList({static_cast<const uint8_t*>(list), header.PackageLength});
  if (!packages) return std::nullopt;
  List parsed{header.PackageListGuid};
  for (Bytes& package : *packages) {
    if (PackageType(package) != EFI_HII_PACKAGE_STRINGS) {
      parsed.packages.push_back(std::move(package));
    } else if (std::optional<StringPackage> strings = ParseStringPackage(package)) {
      parsed.languages.push_back(std::move(*strings));
    } else {
      return std::nullopt;
    }
  }
  return parsed;
}

FakeHii::List* FakeHii::Find(EFI_HII_HANDLE handle) {
  const auto found = lists_.find(handle);
  return found != lists_.end() ? &found->second : nullptr;
}

void FakeHii::Notify(EFI_HII_HANDLE handle, const List& packages,
                     EFI_HII_DATABASE_NOTIFY_TYPE type) {
  if (watchers_.empty()) return;
  for (const Bytes& package : packages.AllPackages()) {
    // A watcher may register or unregister others.
    for (const auto& [registration, watcher] : std::map(watchers_)) {
      if (!watchers_.contains(registration) || watcher.type != type ||
          watcher.package_type != PackageType(package)) {
        continue;
      }
      watcher.notify(watcher.package_type, nullptr,
                     reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data()), handle, type);
    }
  }
}

EFI_STATUS FakeHii::NewPackageList(const void* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle) {
  std::optional<List> parsed = Parse(list);
  if (!parsed || handle == nullptr) return EFI_INVALID_PARAMETER;
  for (const auto& [other_handle, other] : lists_) {
    if (other.guid == parsed->guid && other.driver == driver) return EFI_INVALID_PARAMETER;
  }
  parsed->driver = driver;
  const EFI_HII_HANDLE added = NewHandle();
  Notify(added, lists_[added] = std::move(*parsed), EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  *handle = added;
  return EFI_SUCCESS;
}

EFI_STATUS FakeHii::RemovePackageList(EFI_HII_HANDLE handle) {
  const List* list = Find(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  Notify(handle, *list, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  lists_.erase(handle);
  return EFI_SUCCESS;
}

// The packages of each type that the new list has are replaced; the others stay.
EFI_STATUS FakeHii::UpdatePackageList(EFI_HII_HANDLE handle, const void* list) {
  const std::optional<List> fresh = Parse(list);
  if (!fresh) return EFI_INVALID_PARAMETER;
  List* kept = Find(handle);
  if (kept == nullptr) return EFI_NOT_FOUND;

  const auto is_replaced = [&fresh](const Bytes& old) {
    return std::any_of(fresh->packages.begin(), fresh->packages.end(), OfType(PackageType(old)));
  };
  List replaced;
  std::copy_if(kept->packages.begin(), kept->packages.end(), std::back_inserter(replaced.packages),
               is_replaced);
  if (!fresh->languages.empty()) replaced.languages = kept->languages;
  Notify(handle, replaced, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);

  std::erase_if(kept->packages, is_replaced);
  kept->packages.insert(kept->packages.end(), fresh->packages.begin(), fresh->packages.end());
  if (!fresh->languages.empty()) kept->languages = fresh->languages;
  Notify(handle, *fresh, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
  return EFI_SUCCESS;
}

EFI_STATUS FakeHii::ListPackageLists(uint8_t package_type, const EFI_GUID*, size_t* size,
                                     EFI_HII_HANDLE* handles) {
  std::vector<EFI_HII_HANDLE> found;
  for (const auto& [handle, list] : lists_) {
    if (package_type == EFI_HII_PACKAGE_TYPE_ALL ||
        (package_type == EFI_HII_PACKAGE_STRINGS && !list.languages.empty()) ||
        std::any_of(list.packages.begin(), list.packages.end(), OfType(package_type))) {
      found.push_back(handle);
    }
  }
  return found.empty() ? EFI_NOT_FOUND : ReturnBytes(ElementBytes(found), size, handles);
}

EFI_STATUS FakeHii::ExportPackageLists(EFI_HII_HANDLE wanted, size_t* size, void* out) {
  ByteWriter exported;
  for (const auto& [handle, list] : lists_) {
    if (wanted == nullptr || handle == wanted) {
      exported.Append(MakePackageList(list.guid, list.AllPackages()));
    }
  }
  return exported.size() == 0 ? EFI_NOT_FOUND : ReturnBytes(exported.bytes(), size, out);
}

EFI_STATUS FakeHii::RegisterPackageNotify(uint8_t package_type, const EFI_GUID*,
                                          EFI_HII_DATABASE_NOTIFY notify,
                                          EFI_HII_DATABASE_NOTIFY_TYPE type,
                                          EFI_HANDLE* registration) {
  if (notify == nullptr || registration == nullptr) return EFI_INVALID_PARAMETER;
  *registration = NewHandle();
  watchers_[*registration] = {package_type, notify, type};
  return EFI_SUCCESS;
}

EFI_STATUS FakeHii::UnregisterPackageNotify(EFI_HANDLE registration) {
  return watchers_.erase(registration) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS FakeHii::GetPackageListHandle(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
  const List* list = Find(handle);
  if (list == nullptr || driver == nullptr) return EFI_INVALID_PARAMETER;
  *driver = list->driver;
  return EFI_SUCCESS;
}

// The id is new in every language, and its text is empty in all but the one that is named.
EFI_STATUS FakeHii::NewString(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                              const char16_t*, const char16_t* text, const EFI_FONT_INFO*) {
  if (id == nullptr || language == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  List* list = Find(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  EFI_STRING_ID last = 1;
  for (const StringPackage& strings : list->languages) {
    if (!strings.texts.empty()) last = std::max(last, strings.texts.rbegin()->first);
  }
  if (last == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  if (list->Language(language) == nullptr) list->languages.push_back({language});
  *id = last + 1;
  for (StringPackage& strings : list->languages) {
    strings.texts[*id] = strings.language == language ? text : u"";
  }
  return EFI_SUCCESS;
}

EFI_STATUS FakeHii::GetString(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                              char16_t* text, size_t* size, EFI_FONT_INFO** font) {
  if (language == nullptr || handle == nullptr || id == 0) return EFI_INVALID_PARAMETER;
  ++reads_[{handle, id}];
  const List* list = Find(handle);
  const std::u16string* found = list != nullptr ? list->Text(id, language) : nullptr;
  if (found == nullptr) {
    return list != nullptr && list->HasString(id) ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
  }
  if (font != nullptr) *font = nullptr;
  return ReturnBytes(TerminatedBytes(*found), size, text);
}

EFI_STATUS FakeHii::SetString(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                              const char16_t* text, const EFI_FONT_INFO*) {
  if (language == nullptr || text == nullptr || id == 0) return EFI_INVALID_PARAMETER;
  List* list = Find(handle);
  StringPackage* strings = list != nullptr ? list->Language(language) : nullptr;
  if (strings == nullptr || !list->HasString(id)) return EFI_NOT_FOUND;
  strings->texts[id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS FakeHii::GetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size) {
  const List* list = Find(handle);
  if (list == nullptr || list->languages.empty()) return EFI_NOT_FOUND;
  std::string joined;
  for (const StringPackage& strings : list->languages) joined += strings.language + ";";
  joined.back() = '\0';
  return ReturnBytes(ElementBytes(joined), size, languages);
}

}  // namespace orvo::test
