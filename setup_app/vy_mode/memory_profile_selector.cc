/*
 * Shows the memory profile in a combo box with its name beside it. A choice goes straight to the
 * board, and ShowMemoryProfile then sets both controls from what the board answers. The combo box
 * deals in positions within Choices(), which is worked out anew from the board's availability
 * whenever it is needed.
 */
#include "setup_app/vy_mode/memory_profile_selector.h"

#include "board/services/board_service.h"
#include "core/strings/hii_strings.h"
#include "setup_app/tree/binding.h"
#include "setup_app/vy_mode/cards.h"

namespace orvo {
namespace {

using enum LayoutType;

enum class Node { kCard, kSelector, kName };

// The choices, of which the last is always "Disabled".
std::vector<Text> Choices() {
  // A missing protocol counts as no profiles. The list therefore has at least one entry, and its
  // size less one is a valid position.
  const MemoryProfileProtocol* board = MemoryProfile();
  switch (board != nullptr ? board->GetAvailability() : MemoryProfiles::kNone) {
    case MemoryProfiles::kFirst:
      return {Text::kMemoryProfile1, Text::kMemoryProfileDisabled};
    case MemoryProfiles::kSecond:
      return {Text::kMemoryProfile2, Text::kMemoryProfileDisabled};
    case MemoryProfiles::kBoth:
      return {Text::kMemoryProfile1, Text::kMemoryProfile2, Text::kMemoryProfileDisabled};
    default:
      return {Text::kMemoryProfileDisabled};
  }
}

ValueDescription DescribeChoices() {
  OptionList list;
  for (const Text choice : Choices()) list.entries.push_back({TextOf(choice)});
  return list;
}

// What a failed call may have left in the variable is not used.
uint8_t ChoiceOfBoard() {
  uint8_t choice = MemoryProfileProtocol::kDisabled;
  const MemoryProfileProtocol* board = MemoryProfile();
  const bool known = board != nullptr && !Failed(board->GetProfile(&choice));
  return known ? choice : MemoryProfileProtocol::kDisabled;
}

// The board's text, which need not end within the longest that a name can be.
std::u16string_view ProfileName(const char16_t* name) {
  // The length is tested before the character, so a name that fills the whole array is not read
  // past its end. The view points into the board's own text.
  size_t length = 0;
  while (length < MemoryProfileProtocol::kLongestName && name[length] != 0) ++length;
  return {name, length};
}

// The board is asked again, for it may have refused.
void OnMemoryProfileChanged(PageNode& /*selector*/, const DisplayValue& choice) {
  // A value without a number counts as position 0. With no protocol nothing is set, and the call
  // below puts the selector back to "Disabled".
  if (const MemoryProfileProtocol* board = MemoryProfile()) {
    board->SetProfile(static_cast<uint8_t>(choice.number().value_or(0)));
  }
  ShowMemoryProfile();
}

// clang-format off
constexpr PageDescriptor kCard[] = {
    {Node::kCard, {}, kPage, {Box{8, 352, 347, 79}, look::kCard}},
    {{}, Node::kCard, kStaticText, {look::CardTitle{323}}, {.text = Text::kMemoryProfile}},
    {Node::kSelector, Node::kCard, kComboBox,
     {Box{12, 37, 128, theme::kFieldHeight}, property::kTextSize(theme::kSmallSize)},
     {.describe = DescribeChoices, .on_activate = OnMemoryProfileChanged}},
    {Node::kName, Node::kCard, kStaticText, {Box{150, 33, 192, 36}, look::kLabel},
     {.text = Text::kMemoryProfileDisabled}},
};
// clang-format on

}  // namespace

void BuildMemoryProfileSelector(PageNode& page) { AppendNodes(page, kCard); }

void ShowMemoryProfile(bool force_disabled) {
  const size_t disabled = Choices().size() - 1;
  // A value past the list falls back to "Disabled": with two entries, a 2 from the board becomes
  // 1.
  const size_t choice = force_disabled ? disabled : std::min<size_t>(ChoiceOfBoard(), disabled);
  // Without a protocol the list has one entry, so choice equals disabled and the null pointer is
  // not followed.
  const char16_t* name = choice != disabled ? MemoryProfile()->name : nullptr;
  SetNodeValue(NodeOfVyMode(Node::kSelector), choice);
  // "Disabled" stays the node's own text, so that it follows the language.
  PageNode& shown = NodeOfVyMode(Node::kName);
  name != nullptr ? SetNodeHiiText(Text::kMemoryProfileName, ProfileName(name), shown)
                  : SetNodeText(shown, Text::kMemoryProfileDisabled);
}

}  // namespace orvo
