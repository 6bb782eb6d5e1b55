#include "setup_app/dialogs/key_help.h"

#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "setup_app/dialogs/dialog_frame.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

constexpr int kColumnWidth = (kDialogWidth + theme::kPadding) / 2;
constexpr int kLineHeight = 9 * theme::kGrid;
constexpr Size kKeySize{13 * theme::kGrid, 6 * theme::kGrid};
constexpr int kMeaningLeft = kKeySize.width + 3 * theme::kGrid;

enum class Node { kKeys };

constexpr PageDescriptor kKeyHelp[] = {
    {Node::kKeys, {}, LayoutType::kPage, {look::kDialogRow}},
    DialogButton(Text::kOk, ShowCurrentPage),
};

constexpr Properties kKeyLook{look::kLabel, look::kCentered, Sized{kKeySize.width, kKeySize.height},
                              property::kTextColor.normal(theme::kText),
                              property::kBackground.normal(theme::kField)};

constexpr Properties kMeaningLook{look::kDialogText, property::kTextVAlign(Alignment::kCenter),
                                  Sized{kColumnWidth - kMeaningLeft - theme::kGap, kLineHeight}};

void AddText(PageNode& keys, const Properties& look, std::u16string_view text) {
  AppendChildNode(keys, MakeNode(LayoutType::kStaticText, look)).item.value = text;
}

// A line of the help is "key: meaning".
void AddKey(PageNode& keys, Point at, std::u16string_view line) {
  if (const size_t colon = line.find_first_of(u":："); colon != line.npos) {
    AddText(keys, {kKeyLook, At{at.x, at.y + (kLineHeight - kKeySize.height) / 2}},
            line.substr(0, colon));
    line.remove_prefix(colon + 1);
  }
  AddText(keys, {kMeaningLook, At{at.x + kMeaningLeft, at.y}}, TrimLeadingBlanks(line));
}

}  // namespace

void OpenKeyHelp() {
  std::u16string help = TextOf(Text::kGeneralHelp);
  std::erase(help, u'\r');
  const std::vector<std::u16string_view> lines = SplitList<char16_t>(help, u'\n');
  const int rows = static_cast<int>(lines.size() + 1) / 2;

  Ref<PageNode> page = BuildDialog(kKeyHelp, TextOf(Text::kGeneralHelpTitle));
  PageNode& keys = NodeOf(*page, Node::kKeys);
  ApplyPropertyTable(keys, Properties{property::kHeight(rows * kLineHeight)});
  int place = 0;
  for (const std::u16string_view line : lines) {
    AddKey(keys, {place / rows * kColumnWidth, place % rows * kLineHeight}, line);
    ++place;
  }
  ShowDialog(std::move(page));
}

}  // namespace orvo
