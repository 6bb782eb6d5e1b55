#include "setup_app/start/boot_pages.h"

#include <algorithm>

#include "core/boot/boot_menu.h"
#include "core/boot/device_names.h"
#include "core/boot/launch.h"
#include "core/engine/engine_state.h"
#include "core/passwords/password_checks.h"
#include "core/variables/variable_cache.h"
#include "forms/actions/setup_actions.h"
#include "platform/uefi/legacy_bios.h"
#include "setup_app/dialogs/common_dialog.h"
#include "setup_app/session/launch.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

struct BootPages {
  Ref<PageNode> page;
  RowIds dragged_order;
};

SessionState<BootPages> g_boot_pages;

void ConfirmBootOrderSave() { OpenCommonDialog(kSaveAndExitPrompt, DialogAction::kWriteBootOrder); }

void ConfirmLeaveBootPage() { OpenCommonDialog(kSaveAndExitPrompt, DialogAction::kLeaveBootPage); }

void OnOrderDragged(PageNode& /*list*/, const DisplayValue& order) {
  g_boot_pages->dragged_order.assign(order.ids().begin(), order.ids().end());
}

void BootEntryOfRow(PageNode& row) {
  const size_t entry = row.item.argument;
  RunOutsideSetup([entry] {
    Engine().BootMenuSelection = entry;
    return BootNowByIndex(entry);
  });
}

enum class Node { kRoot, kRows };

constexpr Properties kBackButton{look::kPushButton, Box{40, 80, 48, 48},
                                 look::Icon{Image::kStartBack, 24}, property::kTextInset(10)};
constexpr Properties kPageTitle{Box{100, 80, 820, 48}, look::TextStyle{40, theme::kText}};
constexpr Properties kRows{Box{340, 130, 580, 568}, VerticalList{.start = 10, .gap = 10}};

// clang-format off
constexpr PageDescriptor kBootPriorityPage[] = {
    {Node::kRoot, {}, LayoutType::kPage, {look::kWholeScreen}, {.on_escape = ConfirmBootOrderSave}},
    {{}, Node::kRoot, LayoutType::kImagePanel, {look::kGround}},
    {{}, Node::kRoot, LayoutType::kButton, {kBackButton}, {.on_activate = ConfirmBootOrderSave}},
    {{}, Node::kRoot, LayoutType::kStaticText, {kPageTitle}, {.text = Text::kBootPageTitle}},
    {{}, Node::kRoot, LayoutType::kStaticText,
     {Box{100, 145, 220, 40}, look::TextStyle{20, theme::kAccent}},
     {.text = Text::kBootOrderPageTitle}},
    {{}, Node::kRoot, LayoutType::kStaticText,
     {Box{100, 188, 220, 80}, look::kLabel, look::kParagraph}, {.text = Text::kVyBootPriorityHint}},
    {Node::kRows, Node::kRoot, LayoutType::kReorderList, {kRows}, {.on_activate = OnOrderDragged}},
};
// clang-format on

constexpr PageDescriptor kBootPage[] = {
    {Node::kRoot, {}, LayoutType::kPage, {look::kWholeScreen}, {.on_escape = ConfirmLeaveBootPage}},
    {{}, Node::kRoot, LayoutType::kImagePanel, {look::kGround}},
    {{}, Node::kRoot, LayoutType::kButton, {kBackButton}, {.on_activate = ConfirmLeaveBootPage}},
    {{}, Node::kRoot, LayoutType::kStaticText, {kPageTitle}, {.text = Text::kBbsPageTitle}},
    {Node::kRows, Node::kRoot, LayoutType::kVerticalList, {kRows}},
};

constexpr PageDescriptor kRow{
    {},
    {},
    LayoutType::kButton,
    {look::kPushButton, Sized{530, 50}, property::kTextSize(theme::kHeadingSize),
     property::kTextHAlign(Alignment::kStart), property::kTextInset(theme::kPadding)}};

PageNode& AddRow(PageNode& list, size_t argument, const std::u16string& name) {
  PageNode& row = AppendNodes(list, kRow);
  row.item.argument = argument;
  row.item.value = name;
  return row;
}

void FillBootOrderList(PageNode& list) {
  for (const uint16_t number : StoredOrder(BootOptions())) {
    const BootOptionRecord* option = FindBootOption(number);
    if (option == nullptr || option->IsHidden()) continue;
    ApplyPropertyTable(AddRow(list, number, GetOptionDisplayName(*option)),
                       Properties{look::Icon{IconOf(BootOptionIconKind(number)), 24},
                                  property::kTextX(theme::kGap)});
  }
}

Ref<PageNode> BuildBootPriorityPage() {
  Ref<PageNode> page = BuildPage(kBootPriorityPage);
  FillBootOrderList(NodeOf(*page, Node::kRows));
  return page;
}

Ref<PageNode> BuildBootOverridePage() {
  Ref<PageNode> page = BuildPage(kBootPage);
  for (const BootMenuEntry& entry : BootMenuEntries()) {
    AddRow(NodeOf(*page, Node::kRows), entry.index, entry.name).item.on_activate = BootEntryOfRow;
  }
  return page;
}

void Open(const Ref<PageNode>& page) {
  *g_boot_pages = {page};
  OpenPage(*page, &NodeOf(*page, Node::kRows));
}

}  // namespace

void OnStartBootPriorityButton() {
  if (!IsAtUserLevel()) Open(BuildBootPriorityPage());
}

void OnStartBootButton() { Open(BuildBootOverridePage()); }

EFI_STATUS WriteShownBootOrder() {
  RowIds& dragged = g_boot_pages->dragged_order;
  if (dragged.empty()) return EFI_SUCCESS;
  std::vector<uint16_t> order = StoredOrder(BootOptions());
  ReorderShownOptions(order, dragged);
  const EFI_STATUS status =
      WriteVariable(BootOptions().variables.order, kStoredRuntime, ElementBytes(order));
  if (Failed(status)) return status;
  dragged.clear();
  // Or the next save would put the old order back.
  ReloadVariable(var::kBootOrder);
  return EFI_SUCCESS;
}

void ReorderShownOptions(std::span<uint16_t> order, std::span<const uint16_t> shown) {
  std::vector<uint16_t*> places;
  std::vector<uint16_t> entries;
  for (uint16_t& entry : order) {
    if (!Holds(shown, entry)) continue;
    places.push_back(&entry);
    entries.push_back(entry);
  }
  const auto rank = [shown](uint16_t entry) { return std::ranges::find(shown, entry); };
  std::sort(entries.begin(), entries.end(),
            [&](uint16_t a, uint16_t b) { return rank(a) < rank(b); });
  for (size_t i = 0; i < places.size(); ++i) *places[i] = entries[i];
}

BootIconKind BootOptionIconKind(uint16_t number) {
  const BootOptionRecord* option = FindBootOption(number);
  if (option == nullptr) return BootIconKind::kDisk;
  if (!option->IsLegacy()) {
    const bool optical = option->path.view().front().kind == kCdRomNode;
    return optical ? BootIconKind::kOptical : BootIconKind::kDisk;
  }
  switch (option->BbsType()) {
    case BBS_FLOPPY:
      return BootIconKind::kFloppy;
    case BBS_CDROM:
      return BootIconKind::kOptical;
    case BBS_USB:
      return BootIconKind::kUsb;
    default:
      return BootIconKind::kDisk;
  }
}

Image IconOf(BootIconKind kind) {
  switch (kind) {
    case BootIconKind::kFloppy:
      return Image::kFloppyDrive;
    case BootIconKind::kOptical:
      return Image::kOpticalDrive;
    case BootIconKind::kUsb:
      return Image::kUsbDrive;
    default:
      return Image::kHardDrive;
  }
}

}  // namespace orvo
