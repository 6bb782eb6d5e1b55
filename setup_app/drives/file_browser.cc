#include "setup_app/drives/file_browser.h"

#include <algorithm>

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/protocol.h"
#include "resources/settings.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"

namespace orvo {
namespace {

using enum LayoutType;
using look::BrowserPanel;
using look::Filled;

enum class Node {
  kLists,
  kDivider,
  kSection,
  kModel,
  kVersion,
  kDate,
  kDrive,
  kFolder,
  kHelp,
  kKeys,
  kExit
};

constexpr int kListsTop = 200;

// Of a longer path the end is shown.
constexpr size_t kLongestShownPath = 100;

// As wide as a digit, so that the columns of the rows line up.
constexpr char16_t kFigureSpace = u'\u2007';

constexpr PageDescriptor kUpperPart[] = {
    {BrowserNode::kRoot, {}, kPage, {look::kWholeScreen, property::kKeepTab(true)}},
    {{}, {}, kImagePanel, {look::kGround}},
    {BrowserNode::kWordmark, {}, kImagePanel, {look::kWordmark}},
    {{}, {}, kImagePanel, {Box{126, 19, 360, 19}, property::kImage.normal(Image::kTraces)}},

    {{}, {}, kPage, {BrowserPanel{104, 60}}},
    {Node::kSection, {}, kStaticText, {Box{69, 110, 400, 20}, look::kSubtitle}},
    {Node::kModel, {}, kStaticText, {Box{look::kModelColumn, 135, 290, 22}, look::kBody}},
    {Node::kVersion, {}, kStaticText, {Box{look::kVersionColumn, 135, 400, 22}, look::kBody}},
    {Node::kDate, {}, kStaticText, {Box{look::kDateColumn, 135, 160, 22}, look::kBody}},

    {BrowserNode::kPath, {}, kStaticText, {Box{47, 175, 935, 18}, look::kLabel, look::kParagraph}},
    {Node::kLists, {}, kPage, {BrowserPanel{kListsTop, 0}}},
    {Node::kDivider, {}, kImagePanel, {Filled{{296, kListsTop, 1, 0}, theme::kHairline}}},
    {Node::kDrive, {}, kStaticText, {Box{80, 206, 200, 20}, look::kSubtitle}},
    {Node::kFolder, {}, kStaticText, {Box{315, 206, 200, 20}, look::kSubtitle}},

    {{}, {}, kPage, {BrowserPanel{585, 105}}},
    {{}, {}, kImagePanel, {Filled{{0, 700, 1024, 68}, theme::kBar}}},
    {{}, {}, kImagePanel, {Filled{{0, 700, 1024, 1}, theme::kHairline}}},
};

constexpr PageDescriptor kLowerPart[] = {
    {BrowserNode::kHelp, {}, kPage, {Box{40, 585, 940, 105}}},
    {Node::kHelp, BrowserNode::kHelp, kStaticText, {Box{29, 6, 400, 20}, look::kSubtitle}},
    {Node::kKeys,
     BrowserNode::kHelp,
     kStaticText,
     {Box{65, 33, 860, 68}, look::kLabel, look::kParagraph}},
    {Node::kExit, {}, kButton, {Box{885, 714, 120, 35}}},
};

std::u16string RowText(const DirectoryEntry& entry) {
  const EFI_TIME& time = entry.modified;
  const std::u16string date = FormatWideUnbounded(u"%02d/%02d/%d %02d:%02d", time.Month, time.Day,
                                                  time.Year, time.Hour, time.Minute);
  std::u16string columns = entry.is_directory
                               ? std::u16string(u"          <DIR>        ")
                               : FormatWideUnbounded(u"     %10ld        ", entry.size);
  std::replace(columns.begin(), columns.end(), u' ', kFigureSpace);
  return date + columns + entry.name;
}

void FillTexts(PageNode& page, const BrowserTexts& texts) {
  const std::pair<Node, Text> fixed[] = {
      {Node::kSection, texts.section}, {Node::kDrive, texts.drive}, {Node::kFolder, texts.folder},
      {Node::kHelp, texts.help},       {Node::kKeys, texts.keys},   {Node::kExit, texts.exit}};
  for (const auto& [id, text] : fixed) SetNodeText(NodeOf(page, id), text);
}

}  // namespace

FileBrowser::FileBrowser(const BrowserLayout& layout, DriveList drives)
    : layout_(layout), drives_(std::move(drives)), page_(BuildPage(kUpperPart)) {
  AppendNodes(*page_, layout.own);
  AppendNodes(*page_, kLowerPart);
  for (const Node id : {Node::kLists, Node::kDivider}) {
    ApplyPropertyTable(NodeOf(*page_, id),
                       Properties{property::kHeight(layout.lists_bottom - kListsTop)});
  }
  FillTexts(*page_, layout.texts);
  page_->item.on_escape = layout.on_escape;
  NodeOf(*page_, Node::kExit).item.on_activate = layout.on_exit_button;
}

void FileBrowser::FillFileBrowser(std::u16string path) {
  path_ = std::move(path);
  ShowPath(path_);
  PageNode* files = FindNodeById(*page_, BrowserNode::kFiles);
  if (files == nullptr) return;
  listing_ = ReadDirectoryList(drives_, path_, layout_.filters).value_or(DirectoryListing());
  files->item.value = 0;
  RaiseUpdateLevel(*files, UpdateLevel::kDescription);
  // An empty list could not show that it has the focus.
  files->item.state = listing_.empty() ? ControlState::kHidden : ControlState::kNormal;
  if (!IsPageShown(page_.get())) return;
  ShowPageNode(*page_, listing_.empty() ? &NodeOf(*page_, BrowserNode::kDrives) : files);
}

OptionList FileBrowser::Rows() const {
  OptionList rows;
  for (const DirectoryEntry& entry : listing_) rows.entries.push_back({RowText(entry)});
  return rows;
}

std::optional<std::u16string> FileBrowser::ChooseRow(const DisplayValue& row) {
  const size_t index = row.number().value_or(SIZE_MAX);
  if (index >= listing_.size()) return std::nullopt;
  const DirectoryEntry& entry = listing_[index];
  if (!entry.is_directory) return path_ + entry.name;
  std::u16string folder = path_;
  if (ChangeDirectory(folder, entry.name)) FillFileBrowser(std::move(folder));
  return std::nullopt;
}

// The names of those that stay may change with the list, so no folder is kept.
void FileBrowser::ForgetGoneDrives() {
  const auto is_gone = [](const DriveList::Volume& volume) {
    return HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume.handle) == nullptr;
  };
  if (std::none_of(drives_.volumes.begin(), drives_.volumes.end(), is_gone)) return;
  OpenDriveList(drives_);
  PageNode* list = FindNodeById(*page_, BrowserNode::kDrives);
  if (list == nullptr) return;
  list->item.value = 0;
  RaiseUpdateLevel(*list, UpdateLevel::kDescription);
  if (!drives_.volumes.empty()) return FillFileBrowser(drives_.volumes.front().short_label);
  // Nothing is left to choose, and an empty list could not show the focus.
  FillFileBrowser(u"");
  list->item.state = ControlState::kHidden;
  if (IsPageShown(page_.get())) ShowPageNode(*page_, &NodeOf(*page_, Node::kExit));
}

void FileBrowser::ShowRunningBios(std::string_view model) {
  const BiosTexts& texts = layout_.texts.running;
  SetNodeValue(NodeOf(*page_, Node::kModel),
               FormatWideUnbounded(u"%s %a", TextOf(texts.model), model));
  SetNodeValue(NodeOf(*page_, Node::kVersion),
               FormatWideUnbounded(u"%s %a%a", TextOf(texts.version), settings::kBiosVersionHigh,
                                   settings::kBiosVersionLow));
  SetNodeValue(NodeOf(*page_, Node::kDate),
               FormatWideUnbounded(u"%s%a", TextOf(texts.date), settings::kBiosDate));
}

void FileBrowser::ShowPath(std::u16string_view path) {
  const bool is_cut = path.size() > kLongestShownPath;
  if (is_cut) path.remove_prefix(path.size() - kLongestShownPath);
  SetNodeValue(
      NodeOf(*page_, BrowserNode::kPath),
      FormatWideUnbounded(u"%s%s%s", TextOf(layout_.texts.path), is_cut ? u"…" : u"", path));
}

}  // namespace orvo
