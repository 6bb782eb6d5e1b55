#include "setup_app/update/update_page.h"

#include "board/services/setup_services.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/board_item_control.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/setup_variable.h"
#include "platform/uefi/hob.h"
#include "resources/settings.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/dialogs/progress_box.h"
#include "setup_app/drives/drive_files.h"
#include "setup_app/drives/file_browser.h"
#include "setup_app/internet/internet_update.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/update/flashing.h"
#include "setup_app/update/method_page.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

using enum LayoutType;

constexpr uint64_t kLargestBiosFile = settings::kFlashPartSize + settings::kUpdateImageHeaders;
constexpr uint64_t kWholeProgress = 100;

enum class Node { kInternet, kInternetRule, kNewModel, kNewVersion, kNewDate, kStatus, kProgress };

struct Utility {
  std::optional<FileBrowser> browser;
  // What was current when the utility was entered.
  WeakRef<PageNode> vy_flash_return_page;
  WeakRef<PageNode> vy_flash_return_item;
};

SessionState<Utility> g_utility;

// Kept from the first entry on: a validation may leave an image's model in the driver's record.
ModuleState<std::optional<std::string>> g_running_model;

FileBrowser& Browser() { return *g_utility->browser; }
PageNode& NodeOfPage(NodeId id) { return NodeOf(Browser().page(), id); }

// Without a cached Setup, as in a recovery boot, nothing is known of a TPM.
bool ConfirmEncryptionNotice() {
  const auto* cached = FindVariableBuffer<SetupVariable>(kSetupVariable);
  const std::optional<SetupVariable> stored = ReadVariable<SetupVariable>(kSetupVariable);
  if (cached == nullptr || cached->tpm_missing != 0 || !stored || stored->tpm_support != 1) {
    return true;
  }
  return ShowMessageBoxIds(Text::kEncryptionNoticeTitle, Text::kEncryptionNotice, BoxType::kYesNo);
}

// A slow or failing stick may take most of a minute.
void ShowReading(uint64_t done, uint64_t whole) {
  PaintProgress(TextOf(Text::kFlashBoxTitle), TextOf(Text::kFlashReading),
                whole == 0 ? 0 : done * kWholeProgress / whole);
}

void OnBiosFileChosen(PageNode& /*list*/, const DisplayValue& row) {
  const std::optional<std::u16string> path = Browser().ChooseRow(row);
  if (!path || !ConfirmEncryptionNotice() ||
      !ShowMessageBoxIds(Text::kFlashBoxTitle, Text::kFlashReadQuestion, BoxType::kYesNo)) {
    return;
  }
  CGuiApplication::Instance().PaintNow();
  Buffer image;
  const ReadResult result =
      ReadDriveFile(Browser().drives(), *path, kLargestBiosFile, image, ShowReading);
  CloseProgress();
  // A stick may be pulled while it is read, or fail because it was.
  Browser().ForgetGoneDrives();
  switch (result) {
    case ReadResult::kRead:
      return OfferBiosImage(image.view(), ImageSource::kDrive);
    case ReadResult::kNotRead:
      ShowMessageBoxIds(Text::kFlashBoxTitle, Text::kFlashReadingFailed, BoxType::kOk);
      return;
    case ReadResult::kTooLarge:
      ShowMessageBoxIds(Text::kFlashBoxTitle, Text::kFlashNotABios, BoxType::kOk);
      return;
    case ReadResult::kNotOpened:
      return;
  }
}

ValueDescription ListDrives() {
  OptionList rows;
  for (const auto& volume : Browser().drives().volumes)
    rows.entries.push_back({volume.sized_label});
  return rows;
}

void OnFlashDriveChosen(PageNode& /*list*/, const DisplayValue& row) {
  const auto& volumes = Browser().drives().volumes;
  const size_t index = row.number().value_or(SIZE_MAX);
  if (index < volumes.size()) Browser().FillFileBrowser(volumes[index].short_label);
}

void LeaveVyFlash() {
  if (!ShowMessageBoxIds(Text::kFlashBoxTitle, Text::kFlashLeaveQuestion, BoxType::kYesNo)) return;
  DropUpdateLink();
  Utility& utility = *g_utility;
  if (IsUpdateBoot() || !utility.vy_flash_return_page) ResetSystemCold();
  OpenPage(*utility.vy_flash_return_page, utility.vy_flash_return_item.get());
  utility.browser.reset();
}

void OnVyFlashEsc() { LeaveVyFlash(); }
void OnVyFlashExitButton() { LeaveVyFlash(); }

constexpr PageDescriptor kUpdateLines[] = {
    {{}, {}, kStaticText, {Box{47, 66, 900, 30}, look::kTitle}, {.text = Text::kFlashPageTitle}},

    {Node::kInternet,
     {},
     kButton,
     {look::kBarButton, look::Icon{Image::kInternet}, At{56, 230}},
     {.on_activate = StartInternetUpdate}},
    {Node::kInternetRule, {}, kImagePanel, {look::Filled{{58, 259, 222, 1}, theme::kHairline}}},
    {{}, {}, kImagePanel, {Box{66, 267, 16, 16}, property::kImage.normal(Image::kStorage)}},
    {{},
     {},
     kStaticText,
     {Box{90, 265, 200, 20}, look::kLabel},
     {.text = Text::kFlashStorageDevices}},
    {BrowserNode::kDrives,
     {},
     kDropDownList,
     {look::kBrowserList, Box{90, 290, 180, 184}},
     {.describe = ListDrives, .on_activate = OnFlashDriveChosen}},
    {BrowserNode::kFiles,
     {},
     kDropDownList,
     {look::kBrowserList, Box{320, 230, 660, 244}},
     {.describe = [] { return ValueDescription(Browser().Rows()); },
      .on_activate = OnBiosFileChosen}},

    {{}, {}, kPage, {look::BrowserPanel{487, 83}}},
    {{}, {}, kStaticText, {Box{69, 493, 400, 20}, look::kSubtitle}, {.text = Text::kFlashFile}},
    {Node::kNewModel, {}, kStaticText, {Box{look::kModelColumn, 526, 290, 22}, look::kBody}},
    {Node::kNewVersion, {}, kStaticText, {Box{look::kVersionColumn, 526, 400, 22}, look::kBody}},
    {Node::kNewDate, {}, kStaticText, {Box{look::kDateColumn, 526, 160, 22}, look::kBody}},

    {Node::kStatus,
     {},
     kStaticText,
     {Box{100, 612, 770, 22}, look::kBody},
     {.text = Text::kFlashProcessing}},
    {Node::kProgress, {}, kProgressBar, {Box{100, 640, 770, 20}}},
};

constexpr BrowserLayout kUpdateLayout{
    .texts = {.section = Text::kFlashSection,
              .running = {Text::kFlashModel, Text::kFlashVersion, Text::kFlashDate},
              .path = Text::kFlashFilePath,
              .drive = Text::kFlashDrive,
              .folder = Text::kFlashFolder,
              .help = Text::kFlashHelp,
              .keys = Text::kFlashKeys,
              .exit = Text::kFlashExit},
    .filters = {u".cap", u".CAP"},
    .lists_bottom = 478,
    .own = kUpdateLines,
    .on_escape = OnVyFlashEsc,
    .on_exit_button = OnVyFlashExitButton};

void ShowCurrentBiosInfo() {
  std::optional<std::string>& model = *g_running_model;
  const FlashProtocol* flash = LocateFlashProtocol();
  if (!model && flash != nullptr) model = BiosInfo(*flash->info).model;
  if (model) Browser().ShowRunningBios(*model);
}

void BuildVyFlashPage(const BoardItemControl& switches) {
  DriveList drives;
  const bool has_drives = !Failed(OpenDriveList(drives));
  PageNode& page = g_utility->browser.emplace(kUpdateLayout, std::move(drives)).page();
  if (!has_drives) RemovePageDescriptors(page, {BrowserNode::kDrives, BrowserNode::kFiles});
  if (switches.hide_top_bar_picture != 0) RemovePageDescriptors(page, {BrowserNode::kWordmark});
  if (switches.internet_update == 0) {
    RemovePageDescriptors(page, {Node::kInternet, Node::kInternetRule});
  } else if (switches.internet_update == 1) {
    SetInternetItemText(Text::kInternetOffline);
  }
  SetFlashProgressMode(FlashProgressMode::kHidden);
}

}  // namespace

bool IsUpdateBoot() {
  const EFI_BOOT_MODE mode = GetBootMode();
  return mode == BOOT_ON_FLASH_UPDATE || mode == BOOT_IN_RECOVERY_MODE;
}

EFI_STATUS RunVyFlash() {
  // Now, for a flash never returns.
  const EFI_STATUS status = WriteVariable(kEnterVyUpdate, kStoredBootOnly, BytesOf(uint8_t{0}));
  const BoardItemControl switches =
      ReadVariable<BoardItemControl>(kBoardItemControlVariable).value_or(BoardItemControl{});
  g_utility->vy_flash_return_page = Session().current_page;
  g_utility->vy_flash_return_item = FocusedNode();

  BuildVyFlashPage(switches);
  ShowCurrentBiosInfo();
  Browser().FillFileBrowser(u"fs0:\\");
  OpenPage(Browser().page(), FindNodeById(Browser().page(), BrowserNode::kDrives));
  AutoFlashFromCapsule();
  if (switches.internet_update != 0 && !IsUpdateBoot()) OpenUpdateMethodPage();
  return status;
}

void ShowFlashDrives() {
  ShowPageNode(Browser().page(), FindNodeById(Browser().page(), BrowserNode::kDrives));
}

void SetInternetItemText(Text text) {
  if (PageNode* item = FindNodeById(Browser().page(), Node::kInternet)) SetNodeText(*item, text);
}

void ShowNewBiosInfo(const BiosInfo* info) {
  const auto show = [info](Node id, Text label, std::string BiosInfo::*field) {
    SetNodeValue(NodeOfPage(id), info != nullptr
                                     ? FormatWideUnbounded(u"%s%a", TextOf(label), info->*field)
                                     : std::u16string());
  };
  show(Node::kNewModel, Text::kFlashModel, &BiosInfo::model);
  show(Node::kNewVersion, Text::kFlashVersion, &BiosInfo::version);
  show(Node::kNewDate, Text::kFlashDate, &BiosInfo::date);
}

void ShowStandardFileName(const BiosInfo& info) {
  Browser().ShowPath(
      FormatWideUnbounded(u"%s%a-ORVO-%a.CAP", Browser().path(), info.model, info.version));
}

void SetFlashProgressMode(FlashProgressMode mode) {
  const bool is_shown = mode == FlashProgressMode::kShown;
  const auto state = [](bool on) { return on ? ControlState::kNormal : ControlState::kHidden; };
  SetFlashProgress(0);
  SetNodeState(NodeOfPage(BrowserNode::kHelp), state(!is_shown));
  SetNodeState(NodeOfPage(Node::kStatus), state(is_shown));
  SetNodeState(NodeOfPage(Node::kProgress), state(is_shown));
}

void SetFlashProgress(uint32_t percent) { SetNodeValue(NodeOfPage(Node::kProgress), percent); }

}  // namespace orvo
