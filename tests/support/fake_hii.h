// The HII database and its strings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/uefi/hii.h"
#include "tests/support/hii_packages.h"
#include "tests/support/service.h"

namespace orvo::test {

class FakeHii : public FakePart<FakeHii> {
 public:
  FakeHii();

  // Registers a package list as another driver would.
  EFI_HII_HANDLE Add(ByteView list, EFI_HANDLE driver = nullptr);

  // A restart loses the lists that the code under test registered; the other drivers' lists that
  // the test added stand for those that those drivers register again.
  void ForgetListsOfTheCode();

  std::optional<std::u16string> String(EFI_HII_HANDLE handle, EFI_STRING_ID id,
                                       std::string_view language = "en-US") const;

  // The calls that asked for the string, in any language.
  size_t reads(EFI_HII_HANDLE handle, EFI_STRING_ID id) const {
    const auto found = reads_.find({handle, id});
    return found != reads_.end() ? found->second : 0;
  }

  size_t list_count() const { return lists_.size(); }
  size_t watcher_count() const { return watchers_.size(); }

 private:
  struct List {
    EFI_GUID guid;
    EFI_HANDLE driver = nullptr;
    bool added_by_test = false;
    std::vector<Bytes> packages;  // All but the strings.
    std::vector<StringPackage> languages;

    std::vector<Bytes> AllPackages() const;
    StringPackage* Language(std::string_view language);
    const std::u16string* Text(EFI_STRING_ID id, std::string_view language) const;
    bool HasString(EFI_STRING_ID id) const;
  };

  struct Watcher {
    uint8_t package_type;
    EFI_HII_DATABASE_NOTIFY notify;
    EFI_HII_DATABASE_NOTIFY_TYPE type;
  };

  static std::optional<List> Parse(const void* list);
  void* NewHandle() { return reinterpret_cast<void*>(++last_handle_); }
  List* Find(EFI_HII_HANDLE handle);
  void Notify(EFI_HII_HANDLE handle, const List& packages, EFI_HII_DATABASE_NOTIFY_TYPE type);

  EFI_STATUS NewPackageList(const void* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS RemovePackageList(EFI_HII_HANDLE handle);
  EFI_STATUS UpdatePackageList(EFI_HII_HANDLE handle, const void* list);
  EFI_STATUS ListPackageLists(uint8_t package_type, const EFI_GUID*, size_t* size,
                              EFI_HII_HANDLE* handles);
  EFI_STATUS ExportPackageLists(EFI_HII_HANDLE handle, size_t* size, void* list);
  EFI_STATUS RegisterPackageNotify(uint8_t package_type, const EFI_GUID*,
                                   EFI_HII_DATABASE_NOTIFY notify,
                                   EFI_HII_DATABASE_NOTIFY_TYPE type, EFI_HANDLE* registration);
  EFI_STATUS UnregisterPackageNotify(EFI_HANDLE registration);
  EFI_STATUS GetPackageListHandle(EFI_HII_HANDLE handle, EFI_HANDLE* driver);

  EFI_STATUS NewString(EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                       const char16_t*, const char16_t* text, const EFI_FONT_INFO*);
  EFI_STATUS GetString(const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                       char16_t* text, size_t* size, EFI_FONT_INFO** font);
  EFI_STATUS SetString(EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                       const char16_t* text, const EFI_FONT_INFO*);
  EFI_STATUS GetLanguages(EFI_HII_HANDLE handle, char* languages, size_t* size);

  EFI_HII_DATABASE_PROTOCOL database_ = {};
  EFI_HII_STRING_PROTOCOL strings_ = {};
  std::map<EFI_HII_HANDLE, List> lists_;
  std::map<EFI_HANDLE, Watcher> watchers_;
  // A read costs as much in a database of ten thousand strings as in one of ten, so that a
  // benchmark of a search over them times the search.
  struct StringKeyHash {
    size_t operator()(const std::pair<EFI_HII_HANDLE, EFI_STRING_ID>& key) const {
      return std::hash<EFI_HII_HANDLE>()(key.first) * 65599 + key.second;
    }
  };
  std::unordered_map<std::pair<EFI_HII_HANDLE, EFI_STRING_ID>, size_t, StringKeyHash> reads_;
  uintptr_t last_handle_ = 0x1000;
};

}  // namespace orvo::test
