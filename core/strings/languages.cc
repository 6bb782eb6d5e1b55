#include "core/strings/languages.h"

#include "core/strings/characters.h"
#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/global_variables.h"

namespace orvo {
namespace {

struct LanguageState {
  std::vector<Language> list;
  // By the list's index; empty until asked for.
  std::vector<std::optional<EFI_STRING_ID>> name_ids;
  std::string current;
};

ModuleState<LanguageState> g_languages;

std::string ReadAsciiVariable(const VariableName& variable) {
  return TextInField<char>(ReadVariableAlloc(variable).view());
}

std::vector<std::string> PlatformLanguageCodes() {
  for (const VariableName& source : {kPlatformLangCodes, kPlatformLang}) {
    const std::string list = ReadAsciiVariable(source);
    const std::vector<std::string_view> codes = SplitList<char>(list, ';');
    if (!codes.empty()) return {codes.begin(), codes.end()};
  }
  return {std::string(kEnglish)};
}

bool SameCode(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool HasMoreSubtags(std::string_view code, std::string_view start) {
  return code.size() > start.size() && code[start.size()] == '-' &&
         SameCode(code.substr(0, start.size()), start);
}

}  // namespace

void LoadLanguageList() {
  const std::vector<std::string> codes = PlatformLanguageCodes();
  std::vector<Language>& list = g_languages->list;
  const auto same = [](const std::string& code, const Language& old) { return code == old.code; };
  if (std::equal(codes.begin(), codes.end(), list.begin(), list.end(), same)) return;

  list.clear();
  for (const std::string& code : codes) {
    list.push_back({code, StringById(OwnPackage(), StringId(Text::kLanguageName), code)
                              .value_or(AsciiToUnicodeString(code))});
  }
  g_languages->name_ids.assign(list.size(), std::nullopt);
}

const std::vector<Language>& Languages() { return g_languages->list; }

EFI_STRING_ID DisplayNameId(size_t language) {
  LanguageState& state = *g_languages;
  if (language >= state.list.size()) return kNoString;
  std::optional<EFI_STRING_ID>& id = state.name_ids[language];
  if (!id) {
    id = AddStringAllLanguages(OwnPackage(), state.list[language].display_name).value_or(kNoString);
  }
  return *id;
}

const std::string& CurrentLanguage() {
  std::string& current = g_languages->current;
  if (current.empty()) current = ReadAsciiVariable(kPlatformLang);
  if (current.empty()) current = kEnglish;
  return current;
}

void SetCurrentLanguage(std::string_view code) { g_languages->current = code; }

std::optional<size_t> BestLanguage(std::span<const std::string> offered, std::string_view wanted) {
  while (!wanted.empty()) {
    for (const auto serves : {SameCode, HasMoreSubtags}) {
      for (size_t i = 0; i < offered.size(); ++i) {
        if (serves(offered[i], wanted)) return i;
      }
    }
    const size_t dash = wanted.rfind('-');
    wanted = wanted.substr(0, dash == std::string_view::npos ? 0 : dash);
  }
  return std::nullopt;
}

}  // namespace orvo
