#include "setup_app/profiles/profile_page.h"

#include "board/tuning/performance_mode.h"
#include "core/engine/engine_state.h"
#include "core/input/key_actions.h"
#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable.h"
#include "resources/settings.h"
#include "setup_app/dialogs/edit_box.h"
#include "setup_app/dialogs/message_box.h"
#include "setup_app/drives/drive_files.h"
#include "setup_app/drives/file_browser.h"
#include "setup_app/profiles/settings_listing.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "setup_app/vy_mode/vy_mode.h"
#include "toolkit/application/application.h"

namespace orvo {
namespace {

using enum LayoutType;

constexpr size_t kLongestName = 20;

struct ProfilePage {
  std::optional<FileBrowser> browser;
  UserProfileCallback callback = nullptr;
};

SessionState<ProfilePage> g_profiles;

FileBrowser& Browser() { return *g_profiles->browser; }

void Tell(Text message) { ShowMessageBoxIds(Text::kProfileTitle, message, BoxType::kOk); }

Text TextOfVerdict(ProfileVerdict verdict) {
  switch (verdict) {
    case ProfileVerdict::kLoaded:
      return Text::kProfileLoaded;
    case ProfileVerdict::kDamaged:
      return Text::kProfileDamaged;
    case ProfileVerdict::kOtherPlatform:
      return Text::kProfileOfOtherPlatform;
    case ProfileVerdict::kOtherProcessor:
      return Text::kProfileOfOtherProcessor;
    case ProfileVerdict::kOtherVersion:
      return Text::kProfileOfOtherVersion;
  }
  return Text::kProfileLoadFailed;
}

// As after any other change of many settings at once.
void FollowLoadedSettings() {
  Engine().ValuesChanged = true;
  Engine().DefaultsLoadedFlag = true;
  SnapshotPerformanceMode();
  ReloadVyMode();
  RefreshTopPages();
}

// A profile holds settings, and they all fit in the variable store. A store that cannot tell its
// size refuses no file: one larger than the pool holds is then not read.
uint64_t LargestProfile() {
  uint64_t store = 0;
  uint64_t remaining = 0;
  uint64_t largest = 0;
  if (Failed(Runtime().QueryVariableInfo(kStoredBootOnly, &store, &remaining, &largest))) {
    return UINT64_MAX;
  }
  return store;
}

void OnProfileFileChosen(PageNode& /*list*/, const DisplayValue& row) {
  const std::optional<std::u16string> path = Browser().ChooseRow(row);
  if (!path ||
      !ShowMessageBoxIds(Text::kProfileTitle, Text::kProfileLoadQuestion, BoxType::kYesNo)) {
    return;
  }
  Buffer profile;
  switch (ReadDriveFile(Browser().drives(), *path, LargestProfile(), profile)) {
    case ReadResult::kRead:
      break;
    case ReadResult::kNotRead:
      return Tell(Text::kProfileReadFailed);
    case ReadResult::kTooLarge:
      return Tell(Text::kProfileDamaged);
    case ReadResult::kNotOpened:
      return;
  }
  size_t size = profile.size();
  uint8_t* bytes = profile.data();
  const ProfileVerdict verdict = g_profiles->callback(ProfileTransfer::kLoad, &size, &bytes);
  if (verdict == ProfileVerdict::kLoaded) FollowLoadedSettings();
  Tell(TextOfVerdict(verdict));
}

// The path, in the folder that is shown, without the name's ending.
std::optional<std::u16string> AskForPath(Text question) {
  const std::u16string name =
      RunEditBox(TextOf(Text::kProfileTitle), TextOf(question), {}, kLongestName).value_or(u"");
  if (name.empty()) return std::nullopt;
  if (IsPlainFileName(name)) return Browser().path() + name;
  Tell(Text::kFileNameRefused);
  return std::nullopt;
}

void Save(const std::u16string& path, ByteView bytes) {
  const SaveResult result =
      bytes.empty() ? SaveResult::kNotWritten : SaveDriveFile(Browser().drives(), path, bytes);
  if (result == SaveResult::kSaved) {
    ShowMessageBoxIdText(Text::kProfileSaved,
                         FormatWideUnbounded(TextOf(Text::kProfileSavedAs), path), BoxType::kOk);
  } else {
    Tell(result == SaveResult::kNotCreated ? Text::kDriveNotSupported : Text::kProfileSaveFailed);
  }
}

void SaveProfile() {
  const std::optional<std::u16string> path = AskForPath(Text::kProfileSaveQuestion);
  if (!path) return;
  size_t size = 0;
  uint8_t* bytes = nullptr;
  g_profiles->callback(ProfileTransfer::kSave, &size, &bytes);
  Save(*path + u".CMO", {bytes, bytes != nullptr ? size : 0});
}

void SaveListing() {
  const std::optional<std::u16string> path = AskForPath(Text::kProfileSaveListingQuestion);
  if (!path) return;
  const std::u16string listing = BuildSettingsText();
  if (!listing.empty()) Save(*path + u"_setting.txt", ElementBytes(listing));
}

void FillProfileFileList() { Browser().FillFileBrowser(Browser().path()); }

bool OnProfileSaveKey() {
  const KeyData key = CControl::GetKeyData();
  if (key.scan_code != SCAN_F2) return false;
  (key.shift_state & kEitherControl) != 0 ? SaveListing() : SaveProfile();
  FillProfileFileList();
  return true;
}

ValueDescription ListDrives() {
  OptionList rows;
  for (const auto& volume : Browser().drives().usb_volumes) {
    rows.entries.push_back({volume.short_label});
  }
  return rows;
}

void OnProfileDriveChosen(PageNode& /*list*/, const DisplayValue& row) {
  const auto& volumes = Browser().drives().usb_volumes;
  const size_t index = row.number().value_or(SIZE_MAX);
  if (index < volumes.size()) Browser().FillFileBrowser(volumes[index].short_label);
}

void LeaveUserProfilePage() {
  if (ShowMessageBoxIdText(Text::kProfileLeaveQuestion, {}, BoxType::kYesNo)) {
    CGuiApplication::Instance().QuitNested();
  }
}

void OnProfileExitButton() { LeaveUserProfilePage(); }

constexpr PageDescriptor kProfileLines[] = {
    {{},
     {},
     kStaticText,
     {Box{47, 56, 935, 44}, look::kHeading},
     {.text = Text::kProfileIntroduction}},
    {BrowserNode::kDrives,
     {},
     kDropDownList,
     {look::kBrowserList, Box{67, 230, 213, 336}},
     {.describe = ListDrives, .on_activate = OnProfileDriveChosen}},
    {BrowserNode::kFiles,
     {},
     kDropDownList,
     {look::kBrowserList, Box{320, 230, 660, 336}},
     {.describe = [] { return ValueDescription(Browser().Rows()); },
      .on_activate = OnProfileFileChosen}},
};

constexpr BrowserLayout kProfileLayout{
    .texts = {.section = Text::kProfileSection,
              .running = {Text::kProfileModel, Text::kProfileVersion, Text::kProfileDate},
              .path = Text::kProfileFilePath,
              .drive = Text::kProfileDrive,
              .folder = Text::kProfileFolder,
              .help = Text::kProfileHelp,
              .keys = Text::kProfileKeys,
              .exit = Text::kProfileExit},
    .filters = {u".cmo", u".CMO"},
    .lists_bottom = 570,
    .own = kProfileLines,
    .on_escape = LeaveUserProfilePage,
    .on_exit_button = OnProfileExitButton};

void BuildUserProfilePage(DriveList drives) {
  PageNode& page = g_profiles->browser.emplace(kProfileLayout, std::move(drives)).page();
  if (Session().hide_top_bar_picture) RemovePageDescriptors(page, {BrowserNode::kWordmark});
  page.item.on_key = OnProfileSaveKey;
}

void OpenUserProfilePage(DriveList drives) {
  BuildUserProfilePage(std::move(drives));
  Browser().ShowRunningBios(settings::kBoardModel);
  Browser().FillFileBrowser(Browser().drives().usb_volumes.front().short_label);
  OpenPage(Browser().page());
}

}  // namespace

EFI_STATUS LaunchUserProfilePage(UserProfileCallback callback) {
  if (g_profiles->browser) return EFI_ALREADY_STARTED;
  DriveList drives;
  OpenDriveList(drives);
  if (drives.usb_volumes.empty()) {
    ShowMessageBoxIds(Text::kProfileLaunchFailed, Text::kProfileNeedsDrive, BoxType::kOk);
    return EFI_LOAD_ERROR;
  }
  const WeakRef<PageNode> page = Session().current_page;
  const WeakRef<PageNode> item = FocusedNode();
  g_profiles->callback = callback;
  OpenUserProfilePage(std::move(drives));
  CGuiApplication::Instance().RunNested();
  if (page) OpenPage(*page, item.get());
  g_profiles->browser.reset();
  return EFI_SUCCESS;
}

}  // namespace orvo
