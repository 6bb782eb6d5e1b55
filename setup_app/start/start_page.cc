#include "setup_app/start/start_page.h"

#include <algorithm>

#include "core/boot/launch.h"
#include "platform/uefi/byte_reader.h"
#include "platform/uefi/variable.h"
#include "setup_app/session/launch.h"
#include "setup_app/session/session.h"
#include "setup_app/start/boot_pages.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

// The numbers of the tiles, from left to right.
constexpr VariableName kLayoutOrder{u"FPLayoutOrder", Guid("4DB88A62-6721-47A0-9082-280B00323594")};

struct StartPage {
  Ref<PageNode> page;
  RowIds order;
};

SessionState<StartPage> g_start;

void OnStartSetupButton() { EnterGui(); }

void OnStartExitButton() { CGuiApplication::Instance().Quit(); }

void RunEfiShell() {
  RunOutsideSetup([] {
    const EFI_STATUS status = BootFvFile(kShellFile);
    return Failed(status) ? BootFromFileSystems(u"shell.efi") : status;
  });
}

void OnTilesReordered(PageNode& /*list*/, const DisplayValue& order) {
  g_start->order.assign(order.ids().begin(), order.ids().end());
}

enum class Node { kRoot, kTiles };

// clang-format off
constexpr PageDescriptor kStartPage[] = {
    {Node::kRoot, {}, LayoutType::kPage, {look::kWholeScreen}},
    {{}, Node::kRoot, LayoutType::kImagePanel, {look::kGround}},
    {{}, Node::kRoot, LayoutType::kStaticText,
     {Box{90, 50, 844, 64}, look::TextStyle{50, theme::kText}}, {.text = Text::kStartPageTitle}},
    {{}, Node::kRoot, LayoutType::kImagePanel, {look::kWordmark, At{841, 66}}},
    {Node::kTiles, Node::kRoot, LayoutType::kReorderList,
     {Box{90, 300, 844, 160}, HorizontalList{.gap = 10}}, {.on_activate = OnTilesReordered}},
    {{}, Node::kRoot, LayoutType::kStaticText, {Box{90, 705, 844, 20}, look::kLabel},
     {.text = Text::kStartPageNotice}},
};
// clang-format on

struct Tile {
  uint16_t number;  // As it is stored.
  Text title;
  Image picture;
  void (*activate)();
};

constexpr Tile kTiles[] = {
    {5, Text::kStartSetup, Image::kStartSetup, OnStartSetupButton},
    {6, Text::kStartExit, Image::kStartExit, OnStartExitButton},
    {7, Text::kStartShell, Image::kStartShell, RunEfiShell},
    {8, Text::kStartBootPriority, Image::kStartBootPriority, OnStartBootPriorityButton},
    {9, Text::kStartBoot, Image::kStartBoot, OnStartBootButton},
};

constexpr PageDescriptor kTile{
    {},
    {},
    LayoutType::kButton,
    {look::kPushButton, Sized{160, 122}, property::kIconPlacement(IconPlacement::kAbove),
     property::kIconSize(40), property::kTextInset(24), property::kButtonWidth(160),
     property::kWrapTitle(true)}};

// Each tile once, whatever is stored. From an entry that names none on, the table's order holds.
RowIds ReadLayoutOrder() {
  RowIds unplaced;
  for (const Tile& tile : kTiles) unplaced.push_back(tile.number);
  RowIds order;
  for (const uint16_t number : ArrayFrom<uint16_t>(ReadVariableAlloc(kLayoutOrder).view())) {
    if (std::erase(unplaced, number) == 0) break;
    order.push_back(number);
  }
  order.insert(order.end(), unplaced.begin(), unplaced.end());
  return order;
}

void BuildPanelLayoutPage() {
  *g_start = {BuildPage(kStartPage), ReadLayoutOrder()};
  for (const uint16_t number : g_start->order) {
    const Tile& tile = *std::ranges::find(kTiles, number, &Tile::number);
    PageNode& button = AppendNodes(NodeOf(*g_start->page, Node::kTiles), kTile);
    button.item.text = tile.title;
    button.item.argument = number;
    button.item.on_activate = tile.activate;
    ApplyPropertyTable(button, Properties{property::kIcon.normal(tile.picture)});
  }
}

}  // namespace

void OpenStartPage() {
  if (!g_start->page) BuildPanelLayoutPage();
  OpenPage(*g_start->page);
}

EFI_STATUS WriteLayoutOrder() {
  if (!g_start->page) return EFI_SUCCESS;
  return WriteVariable(kLayoutOrder, kStoredRuntime, ElementBytes(g_start->order));
}

}  // namespace orvo
