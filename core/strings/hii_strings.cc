#include "core/strings/hii_strings.h"

#include <vector>

#include "core/engine/engine_state.h"
#include "core/strings/hii_protocols.h"
#include "core/strings/languages.h"
#include "core/strings/text_tools.h"

namespace orvo {
namespace {

// Enough for most strings and language lists, which are then read with one call.
constexpr size_t kUsualLength = 128;

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE package) {
  return reinterpret_cast<uintptr_t>(package) == UINTPTR_MAX ? OwnPackage() : package;
}

// `get` takes a buffer and its size in bytes, and answers EFI_BUFFER_TOO_SMALL with the size
// needed. That is the database's word, so it is held to what a package can hold.
template <typename Char, typename Get>
EFI_STATUS ReadGrowing(std::basic_string<Char>& text, Get get) {
  text.resize(std::max(text.capacity(), kUsualLength));
  size_t size = text.size() * sizeof(Char);
  EFI_STATUS status = get(text.data(), &size);
  if (status == EFI_BUFFER_TOO_SMALL && size > kLargestHiiPackage) status = EFI_BAD_BUFFER_SIZE;
  if (status == EFI_BUFFER_TOO_SMALL) {
    text.resize((size + sizeof(Char) - 1) / sizeof(Char));
    status = get(text.data(), &size);
  }
  text.resize(Failed(status) ? 0 : std::min(text.find(Char{0}), text.size()));
  return status;
}

EFI_STATUS ReadLanguageList(EFI_HII_HANDLE package, std::string& list) {
  EFI_HII_STRING_PROTOCOL* strings = Hii().strings;
  return ReadGrowing(list, [&](char* buffer, size_t* size) {
    return strings->GetLanguages(strings, package, buffer, size);
  });
}

std::vector<std::string> LanguagesOf(EFI_HII_HANDLE package) {
  std::string list;
  ReadLanguageList(package, list);
  const std::vector<std::string_view> codes = SplitList<char>(list, ';');
  return {codes.begin(), codes.end()};
}

EFI_STATUS ReadIn(const std::string& language, EFI_HII_HANDLE package, EFI_STRING_ID id,
                  std::u16string& text) {
  EFI_HII_STRING_PROTOCOL* strings = Hii().strings;
  return ReadGrowing(text, [&](char16_t* buffer, size_t* size) {
    return strings->GetString(strings, language.c_str(), package, id, buffer, size, nullptr);
  });
}

// The string is not in that language, or the package lacks the language.
bool IsMissingHere(EFI_STATUS status) {
  return status == EFI_NOT_FOUND || status == EFI_INVALID_LANGUAGE;
}

// The package's languages, those that suit the reader best first.
std::vector<std::string> ByPreference(EFI_HII_HANDLE package, std::string_view wanted) {
  std::vector<std::string> languages = LanguagesOf(package);
  for (const std::string_view code : {kEnglish, std::string_view(CurrentLanguage()), wanted}) {
    if (const std::optional<size_t> match = BestLanguage(languages, code)) {
      const auto found = languages.begin() + static_cast<ptrdiff_t>(*match);
      std::rotate(languages.begin(), found, found + 1);
    }
  }
  return languages;
}

// The languages of the package that the language list leads to, each once.
std::vector<std::string> ListedLanguagesOf(EFI_HII_HANDLE package) {
  const std::vector<std::string> offered = LanguagesOf(package);
  std::vector<std::string> listed;
  for (const Language& language : Languages()) {
    const std::optional<size_t> match = BestLanguage(offered, language.code);
    if (match && std::find(listed.begin(), listed.end(), offered[*match]) == listed.end()) {
      listed.push_back(offered[*match]);
    }
  }
  return listed.empty() ? offered : listed;
}

// The one walk that writes a string in every language: each language of the package, in its own
// order, whether or not the platform offers it. One that refuses keeps its text and the others are
// still written. The answer is the first failure, or the count of languages written.
template <typename Write>
EFI_STATUS WriteInEveryLanguage(EFI_HII_HANDLE package, Write write, size_t* written = nullptr) {
  std::string list;
  EFI_STATUS result = ReadLanguageList(package, list);
  for (const std::string_view code : SplitList<char>(list, ';')) {
    const EFI_STATUS status = write(std::string(code));
    if (!Failed(status) && written != nullptr) ++*written;
    if (!Failed(result)) result = status;
  }
  return result;
}

EFI_STATUS SetIn(const std::string& language, EFI_HII_HANDLE package, EFI_STRING_ID id,
                 const std::u16string& text) {
  EFI_HII_STRING_PROTOCOL* strings = Hii().strings;
  return strings->SetString(strings, package, id, language.c_str(), text.c_str(), nullptr);
}

std::optional<EFI_STRING_ID> WriteIn(const std::string& language, EFI_HII_HANDLE package,
                                     EFI_STRING_ID id, const std::u16string& text) {
  EFI_HII_STRING_PROTOCOL* strings = Hii().strings;
  const EFI_STATUS status = id == kNewString
                                ? strings->NewString(strings, package, &id, language.c_str(),
                                                     nullptr, text.c_str(), nullptr)
                                : SetIn(language, package, id, text);
  if (Failed(status)) return std::nullopt;
  return id;
}

std::optional<EFI_STRING_ID> AddIn(const std::vector<std::string>& languages,
                                   EFI_HII_HANDLE package, const std::u16string& text) {
  // Where a package's languages are of unequal length, one may refuse an id that another made. That
  // language then makes the id, which happens at most once for each.
  std::optional<EFI_STRING_ID> first;
  std::optional<EFI_STRING_ID> id;
  for (size_t maker = 0, round = 0; round < languages.size(); ++round) {
    const std::optional<EFI_STRING_ID> made = WriteIn(languages[maker], package, kNewString, text);
    // A later failure gives the first id, under which the first language has the string.
    if (!made) return first;
    if (!first) first = made;
    id = made;
    size_t next = 0;
    while (next < languages.size() &&
           (next == maker || WriteIn(languages[next], package, *id, text))) {
      ++next;
    }
    if (next == languages.size()) break;
    maker = next;
  }
  return id;
}

}  // namespace

EFI_HII_HANDLE OwnPackage() { return Engine().OwnHiiHandle; }

EFI_STATUS StringByIdIntoBuffer(EFI_HII_HANDLE package, EFI_STRING_ID id, std::u16string& text,
                                std::string_view language) {
  text.clear();
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  package = Resolve(package);
  const std::string wanted(language.empty() ? CurrentLanguage() : language);
  EFI_STATUS status = ReadIn(wanted, package, id, text);
  if (!Failed(status)) return EFI_SUCCESS;
  for (const std::string& other : ByPreference(package, wanted)) {
    const EFI_STATUS tried = ReadIn(other, package, id, text);
    if (!Failed(tried)) return EFI_SUCCESS;
    if (IsMissingHere(status)) status = tried;
  }
  // A reader must tell a string that is missing from one that could not be read.
  return IsMissingHere(status) ? EFI_NOT_FOUND : status;
}

std::optional<std::u16string> StringById(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                         std::string_view language) {
  std::u16string text;
  if (Failed(StringByIdIntoBuffer(package, id, text, language))) return std::nullopt;
  return text;
}

std::u16string TextOf(EFI_HII_HANDLE package, EFI_STRING_ID id) {
  return StringById(package, id).value_or(u"");
}

std::u16string TextOf(Text text) { return TextOf(OwnPackage(), StringId(text)); }

std::optional<EFI_STRING_ID> SetHiiString(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                          std::string_view language, const std::u16string& text) {
  if (Failed(LocateHiiProtocols())) return std::nullopt;
  package = Resolve(package);
  const std::vector<std::string> offered = LanguagesOf(package);
  const std::optional<size_t> match = BestLanguage(offered, language);
  if (!match) return std::nullopt;
  return WriteIn(offered[*match], package, id, text);
}

std::optional<EFI_STRING_ID> AddStringAllLanguages(EFI_HII_HANDLE package,
                                                   const std::u16string& text) {
  if (Failed(LocateHiiProtocols())) return std::nullopt;
  package = Resolve(package);
  return AddIn(ListedLanguagesOf(package), package, text);
}

std::optional<EFI_STRING_ID> AddStringInPackageLanguages(EFI_HII_HANDLE package,
                                                         const std::u16string& text) {
  if (Failed(LocateHiiProtocols())) return std::nullopt;
  package = Resolve(package);
  return AddIn(LanguagesOf(package), package, text);
}

std::optional<EFI_STRING_ID> SetStringAllLanguages(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                                   const std::u16string& text) {
  if (id == kNewString) return AddStringAllLanguages(package, text);
  if (Failed(LocateHiiProtocols())) return std::nullopt;
  package = Resolve(package);
  size_t written = 0;
  WriteInEveryLanguage(
      package, [&](const std::string& language) { return SetIn(language, package, id, text); },
      &written);
  if (written == 0) return std::nullopt;
  return id;
}

EFI_STATUS SetHiiStringFormatV(EFI_HII_HANDLE package, EFI_STRING_ID id, std::u16string_view format,
                               FormatArguments args) {
  std::u16string text(kFormattedStringRoom, u'\0');
  text.resize(FormatWideV(text, format, args));
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  package = Resolve(package);
  return WriteInEveryLanguage(
      package, [&](const std::string& language) { return SetIn(language, package, id, text); });
}

EFI_STATUS EditStringInEveryLanguage(EFI_HII_HANDLE package, EFI_STRING_ID id,
                                     const std::function<void(std::u16string&)>& edit) {
  if (const EFI_STATUS status = LocateHiiProtocols(); Failed(status)) return status;
  package = Resolve(package);
  return WriteInEveryLanguage(package, [&](const std::string& language) {
    std::u16string original;
    if (const EFI_STATUS status = ReadIn(language, package, id, original); Failed(status)) {
      return status;
    }
    std::u16string text = original;
    edit(text);
    return text == original ? EFI_SUCCESS : SetIn(language, package, id, text);
  });
}

}  // namespace orvo
