#include "forms/questions/templates.h"

#include "core/boot/bbs_questions.h"
#include "core/boot/boot_entries.h"
#include "core/drives/drive_passwords.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "core/strings/shared_strings.h"
#include "core/variables/question_values.h"
#include "forms/actions/special_actions.h"
#include "forms/conditions/condition_tests.h"
#include "forms/health/driver_health.h"
#include "forms/model/application_data.h"
#include "forms/model/lookup.h"
#include "forms/questions/accessors.h"
#include "forms/questions/option_lists.h"
#include "platform/uefi/legacy_bios.h"

namespace orvo {
namespace {

// The question id with which a driver is told that its rows are about to be made.
constexpr EFI_QUESTION_ID kRowsWanted = 0xFFFE;

// A count may come from a variable that the operating system wrote, and each row becomes widgets.
constexpr uint16_t kMostElements = 512;

// The variable of the driver links holds a 16-bit count, and then these.
struct [[gnu::packed]] DriverLink {
  EFI_STRING_ID prompt;
  EFI_STRING_ID help;
  uint64_t package;
};
static_assert(sizeof(DriverLink) == 12);

size_t CountElements(VariableIndex list) {
  if (list == var::kDriverLinks) ReloadVariable(list);
  if (std::u16string_view(GetVariableByIndex(list)->name.data()) == u"PlatformLangCodes") return 1;
  return std::min(ReadCachedValue<uint16_t>(list).value_or(0), kMostElements);
}

// Hidden options have no place in an order that the user edits.
bool IsHiddenOption(const ControlRecord& question, VariableIndex list, size_t element) {
  if (list != var::kBootOptionCount && list != var::kDriverOptionCount) return false;
  if (IsBookkeepingIndex(question.variable)) return false;
  const auto& options = (list == var::kBootOptionCount ? BootOptions() : DriverOptions()).records;
  return element >= options.size() || options[element].IsHidden();
}

void BuildRowOptions(ControlRecord& row, SpecialKind kind) {
  if (kind == SpecialKind::kBootNow && row.variable == var::kBootOrder) BuildBootOrderOptions(row);
  if (kind == SpecialKind::kDriverOrder && row.variable == var::kDriverOrder) {
    BuildDriverOrderOptions(row);
  }
  if (kind == SpecialKind::kLanguage && !Languages().empty()) BuildLanguageOptions(row);
  if (kind == SpecialKind::kDeleteBootOption) BuildDeleteBootOptions(row);
  if (kind == SpecialKind::kDeleteDriverOption) BuildDeleteDriverOptions(row);
  if (row.variable == var::kLegacyDevOrder) BuildBbsPriorityOptions(row);
}

void FillOneOf(ControlRecord& row, SpecialKind kind) {
  const size_t place = *row.template_element;
  const std::u16string prompt = TextOf(row.hii_handle, row.prompt);
  if (const std::u16string numbered = NumberedPrompt(prompt, place + 1); numbered != prompt) {
    row.prompt = SharedStringId(row.hii_handle, numbered);
  }
  row.value_offset = static_cast<uint16_t>(place * sizeof(uint16_t));
  BuildRowOptions(row, kind);
}

Text LegacyGroupTitle(const BootOptionRecord& option) {
  constexpr std::pair<uint16_t, Text> kTitles[] = {
      {BBS_FLOPPY, Text::kFloppyPriorities}, {BBS_HARDDISK, Text::kHardDrivePriorities},
      {BBS_CDROM, Text::kCdDvdPriorities},   {BBS_PCMCIA, Text::kPcmciaPriorities},
      {BBS_USB, Text::kUsbPriorities},       {BBS_EMBED_NETWORK, Text::kNetworkPriorities},
      {BBS_BEV_DEVICE, Text::kBevPriorities}};
  if (option.BbsType() == BBS_HARDDISK && option.description == u"USB") return Text::kUsbPriorities;
  for (const auto& [type, title] : kTitles) {
    if (type == option.BbsType()) return title;
  }
  return Text::kUnknownPriorities;
}

std::optional<std::u16string> NameOfElement(SpecialKind kind, size_t element) {
  switch (kind) {
    case SpecialKind::kBootNow: {
      const std::optional<std::u16string_view> name = GetBootEntryName(element);
      if (!name || IsBootEntryDisabled(element)) return std::nullopt;
      return std::u16string(*name);
    }
    case SpecialKind::kLegacyGroup: {
      const BootOptionRecord* option = VisibleLegacyOption(element);
      return option != nullptr ? std::optional(TextOf(LegacyGroupTitle(*option))) : std::nullopt;
    }
    case SpecialKind::kDriveSecurity: {
      const EFI_STRING_ID label = UpdateIdeSecDev(element);
      return label != 0 ? StringById(OwnPackage(), label) : std::nullopt;
    }
    case SpecialKind::kDriverHealth:
      return HealthDriverEntryText(element);
    default:
      return HealthControllerEntryText(element);
  }
}

bool LinkToDriver(ControlRecord& row, size_t element) {
  ByteReader in(
      Clip(CachedBytes(var::kDriverLinks), sizeof(uint16_t) + element * sizeof(DriverLink)));
  const auto link = in.Read<DriverLink>();
  row.prompt = link.prompt;
  row.help = link.help;
  row.hii_handle = reinterpret_cast<EFI_HII_HANDLE>(link.package);
  return in.ok();
}

// In the order in which their formsets first came. A formset that is parsed again may get new
// pages at the end of the list, and its link must not move for that.
std::vector<PageRecord*> AdoptedPages() {
  std::vector<PageRecord*> pages;
  for (const FormsetEntry& entry : AppData().formsets) {
    if (entry.hii_handle == nullptr || !entry.package) continue;
    for (PageRecord& page : Tables().pages) {
      if (page.hii_handle == entry.hii_handle && page.flags.adopted) pages.push_back(&page);
    }
  }
  return pages;
}

bool LinkToAdoptedFormset(ControlRecord& row, size_t element) {
  const std::vector<PageRecord*> pages = AdoptedPages();
  if (element >= pages.size()) return false;
  PageRecord& page = *pages[element];
  const std::optional<FormsetStrings> strings = GetFormsetStrings(page.hii_handle);
  if (!strings) return false;
  page.parent = row.page;
  row.destination_page = page.number;
  row.prompt = SharedStringId(row.hii_handle, TextOf(page.hii_handle, strings->title));
  row.help = SharedStringId(row.hii_handle, TextOf(page.hii_handle, strings->help));
  return true;
}

// False when there is nothing that the link could stand for.
bool BuildDynamicControlText(ControlRecord& row, SpecialKind kind) {
  const size_t element = *row.template_element;
  switch (kind) {
    case SpecialKind::kNotifyDriver:
      return LinkToDriver(row, element);
    case SpecialKind::kAdoptedFormsets:
      return LinkToAdoptedFormset(row, element);
    case SpecialKind::kBootNow:
    case SpecialKind::kLegacyGroup:
    case SpecialKind::kDriveSecurity:
    case SpecialKind::kDriverHealth:
    case SpecialKind::kControllerHealth: {
      const std::optional<std::u16string> name = NameOfElement(kind, element);
      if (name) row.prompt = SharedStringId(row.hii_handle, *name);
      return name.has_value();
    }
    default:
      return true;
  }
}

}  // namespace

bool IsTemplateQuestion(const ControlRecord& control) {
  return ConditionTestValue(control) == kTemplateTestValue;
}

std::vector<ControlRecord> ExpandTemplate(const ControlRecord& question) {
  const std::optional<ConditionTest> test = FindControlConditionTest(question);
  if (!test) return {};
  const SpecialControlRecord& special = *test->special;
  if (special.flags.notifies_driver) NotifyDriver(question, kRowsWanted, special);
  if (special.kind == SpecialKind::kAdoptedFormsets) AppData().adoption_page = question.page;

  std::vector<ControlRecord> rows;
  for (size_t element = 0, count = CountElements(test->variable); element < count; ++element) {
    if (question.type == ControlType::kOneOf) {
      if (IsHiddenOption(question, test->variable, element)) continue;
      const auto place = static_cast<uint16_t>(rows.size());
      FillOneOf(rows.emplace_back(CloneControlOpcodes(question, place)), special.kind);
      continue;
    }
    ControlRecord row = CloneControlOpcodes(question, static_cast<uint16_t>(element));
    if (row.type != ControlType::kRef || BuildDynamicControlText(row, special.kind)) {
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::u16string NumberedPrompt(std::u16string_view prompt, size_t number) {
  constexpr size_t kLongestDirective = 4;  // As in "%02d".
  for (size_t start = prompt.find(u'%'); start != prompt.npos;
       start = prompt.find(u'%', start + 1)) {
    const size_t end = prompt.find_first_not_of(u"0123456789", start + 1);
    if (end == prompt.npos || end - start >= kLongestDirective ||
        std::u16string_view(u"dixX").find(prompt[end]) == prompt.npos) {
      continue;
    }
    std::u16string text(prompt);
    const std::u16string_view directive = prompt.substr(start, end + 1 - start);
    return text.replace(start, directive.size(), FormatWideUnbounded(directive, number));
  }
  return std::u16string(prompt);
}

PageNumber AdoptionPageNumber() { return AppData().adoption_page; }

}  // namespace orvo
