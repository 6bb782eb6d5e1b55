#include "setup_app/vy_mode/inventory.h"

#include "board/services/board_service.h"
#include "board/services/setup_services.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "setup_app/vy_mode/cards.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kSystem, kMemory, kMemoryLines, kStorage, kStorageLines };

std::u16string ItemText(BoardItemId item) {
  const std::optional<BoardItemText> reading = kBoardService.GetBoardItemText(item);
  return reading ? reading->text : TextOf(Text::kNoReading);
}

std::u16string LabelledLine(Text label, BoardItemId item) {
  return FormatWideUnbounded(u"%s%s%s%s", kLabelColor, TextOf(label), kValueColor, ItemText(item));
}

// Four lines, or five when the processor has a long name.
DisplayValue SystemText() {
  return ItemText(BoardItemId::kFirmwareLine) + u'\n' + ItemText(BoardItemId::kProcessorName) +
         u'\n' + LabelledLine(Text::kVySpeed, BoardItemId::kCpuClock) + u'\n' +
         LabelledLine(Text::kVyMemory, BoardItemId::kMemorySummary);
}

DisplayValue SlotText(PageNode& line) { return kBoardService.GetDimmItemText(line.item.argument); }

DisplayValue PortText(PageNode& line) {
  return kBoardService.GetStoragePortItem(line.item.argument);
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

constexpr int kMemoryWidth = 323;
constexpr int kStorageWidth = 336;

// clang-format off
constexpr PageDescriptor kCards[] = {
    {Node::kSystem, {}, kPage, {Box{8, 84, 280, 117}, look::kCard}},
    {{}, Node::kSystem, kStaticText, {look::CardTitle{256}}, {.text = Text::kVyInformation}},
    {{}, Node::kSystem, kStaticText, {Box{12, 27, 264, 88}, kLineText}, {.get_value = SystemText}},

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
  const auto* setup = FindVariableBuffer<SetupVariable>(kSetupVariable);
  return setup != nullptr && setup->sata_mode == SataMode::kRaid;
}

}  // namespace

void BuildInventoryCards(PageNode& page) {
  AppendNodes(page, kCards);
  for (size_t slot = 0; slot < kBoardService.DimmSlotCount; ++slot) {
    AppendNodes(page,
                Line(Node::kMemoryLines, kMemoryWidth, {.get_value = SlotText, .argument = slot}));
  }
  if (StorageIsRaid()) return RemovePageDescriptors(page, {Node::kStorageLines});
  for (size_t port = 0; port < kBoardService.StoragePortCount; ++port) {
    AppendNodes(
        page, Line(Node::kStorageLines, kStorageWidth, {.get_value = PortText, .argument = port}));
  }
}

}  // namespace orvo
