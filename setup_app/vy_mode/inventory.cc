/*
 * Puts what the board reports about itself into HII strings and builds three cards whose lines
 * name those strings. The text lives in the strings and not in the nodes, so WriteInventoryStrings
 * can renew it on its own. When the cards are built, the strings are written first, then the fixed
 * table of cards is appended, and then a line for each memory slot and, unless the drives are in
 * RAID mode, for each storage port.
 */
#include "setup_app/vy_mode/inventory.h"

#include "board/services/board_service.h"
#include "board/services/setup_services.h"
#include "core/strings/hii_strings.h"
#include "setup_app/vy_mode/cards.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kSystem, kSystemLines, kMemory, kMemoryLines, kStorage, kStorageLines };

constexpr Text kSlotStrings[] = {Text::kVyDimmSlot1, Text::kVyDimmSlot2, Text::kVyDimmSlot3,
                                 Text::kVyDimmSlot4};
constexpr Text kPortStrings[] = {
    Text::kVyStoragePort1, Text::kVyStoragePort2, Text::kVyStoragePort3, Text::kVyStoragePort4,
    Text::kVyStoragePort5, Text::kVyStoragePort6, Text::kVyStoragePort7, Text::kVyStoragePort8};
// Both tables are walked by index and the index is handed to the board, so a board with another
// number of slots or ports must fail to build here.
static_assert(std::size(kSlotStrings) == kBoardService.DimmSlotCount);
static_assert(std::size(kPortStrings) == kBoardService.StoragePortCount);

// An item for which the board has no text leaves its string as it was. The text goes through "%s",
// so a percent sign in it is not taken for a format.
void WriteItem(Text string, BoardItemId item) {
  if (const std::optional<BoardItemText> reading = kBoardService.GetBoardItemText(item)) {
    SetHiiStringFormat(OwnPackage(), StringId(string), u"%s", reading->text);
  }
}

// The label is looked up at the time of the call and becomes part of the string, which therefore
// keeps the old language until it is written again.
void WriteLabelledItem(Text string, Text label, BoardItemId item) {
  if (const std::optional<BoardItemText> reading = kBoardService.GetBoardItemText(item)) {
    SetHiiStringFormat(OwnPackage(), StringId(string), u"%s%s%s%s", kLabelColor, TextOf(label),
                       kValueColor, reading->text);
  }
}

constexpr look::TextStyle kLineText{theme::kSmallSize, theme::kText};

// A line that is too long takes two.
constexpr PageDescriptor Line(NodeId list, int width, const ItemDescriptor& item) {
  return {{},
          list,
          kStaticText,
          {property::kWidth(width), property::kAutoHeight(true), kLineText},
          item};
}

// Mostly the card's width less an inset of 12 on both sides: 347 - 24 = 323 and 360 - 24 = 336.
// The system lines run 8 further than 280 - 24 = 256.
constexpr int kSystemWidth = 264;
constexpr int kMemoryWidth = 323;
constexpr int kStorageWidth = 336;

// clang-format off
constexpr PageDescriptor kCards[] = {
    {Node::kSystem, {}, kPage, {Box{8, 84, 280, 117}, look::kCard}},
    {{}, Node::kSystem, kStaticText, {look::CardTitle{256}}, {.text = Text::kVyInformation}},
    {Node::kSystemLines, Node::kSystem, kVerticalList,
     {Box{12, 27, kSystemWidth, 88}, VerticalList{}}},
    // A processor with a long name takes two lines.
    Line(Node::kSystemLines, kSystemWidth, {.text = Text::kVyFirmwareLine}),
    Line(Node::kSystemLines, kSystemWidth, {.text = Text::kVyProcessorName}),
    Line(Node::kSystemLines, kSystemWidth, {.text = Text::kVySpeedLine}),
    Line(Node::kSystemLines, kSystemWidth, {.text = Text::kVyMemoryLine}),

    {Node::kMemory, {}, kPage, {Box{8, 207, 347, 139}, look::kCard}},
    {{}, Node::kMemory, kStaticText, {look::CardTitle{kMemoryWidth}},
     {.text = Text::kVyDramStatus}},
    {Node::kMemoryLines, Node::kMemory, kVerticalList,
     {Box{12, 33, kMemoryWidth, 102}, VerticalList{.gap = 2}}},

    {Node::kStorage, {}, kPage, {Box{361, 207, 360, 224}, look::kCard}},
    {{}, Node::kStorage, kStaticText, {look::CardTitle{kStorageWidth}},
     {.text = Text::kVySataInformation}},
    {Node::kStorageLines, Node::kStorage, kVerticalList,
     {Box{12, 33, kStorageWidth, 187}, VerticalList{.gap = 2}}},
};
// clang-format on

// The drives behind a RAID controller are its own affair.
bool StorageIsRaid() {
  // Without the setup variable the drives count as not being RAID, and the ports are listed.
  const auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  return setup != nullptr && setup->sata_mode == SataMode::kRaid;
}

}  // namespace

void WriteInventoryStrings() {
  WriteItem(Text::kVyFirmwareLine, BoardItemId::kFirmwareLine);
  WriteItem(Text::kVyProcessorName, BoardItemId::kProcessorName);
  WriteLabelledItem(Text::kVySpeedLine, Text::kVySpeed, BoardItemId::kCpuClock);
  WriteLabelledItem(Text::kVyMemoryLine, Text::kVyMemory, BoardItemId::kMemorySummary);
  for (size_t slot = 0; slot < std::size(kSlotStrings); ++slot) {
    SetHiiStringFormat(OwnPackage(), StringId(kSlotStrings[slot]), u"%s",
                       kBoardService.GetDimmItemText(slot));
  }
  for (size_t port = 0; port < std::size(kPortStrings); ++port) {
    SetHiiStringFormat(OwnPackage(), StringId(kPortStrings[port]), u"%s",
                       kBoardService.GetStoragePortItem(port));
  }
}

void BuildInventoryCards(PageNode& page) {
  WriteInventoryStrings();
  // The lines below name a list from this table as their parent, so the table goes in first.
  AppendNodes(page, kCards);
  for (const Text slot : kSlotStrings) {
    AppendNodes(page, Line(Node::kMemoryLines, kMemoryWidth, {.text = slot}));
  }
  // The card and its title stay and only the list goes. Returning here matters too, since the port
  // lines would name a parent that has been removed.
  if (StorageIsRaid()) return RemovePageDescriptors(page, {Node::kStorageLines});
  for (const Text port : kPortStrings) {
    AppendNodes(page, Line(Node::kStorageLines, kStorageWidth, {.text = port}));
  }
}

}  // namespace orvo
