#include "forms/text_setup/application.h"

#include "core/engine/engine_state.h"
#include "core/input/key_reader.h"
#include "core/setup_data/engine_tables.h"
#include "forms/actions/setup_actions.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/text_setup/controls/menu_item_control.h"
#include "forms/text_setup/screen.h"

namespace orvo {

ApplicationObject::ApplicationObject() { SetGlobalActionReader(&reader_); }

ApplicationObject::~ApplicationObject() { SetGlobalActionReader(nullptr); }

EFI_STATUS ApplicationObject::Initialize(std::span<const HotkeyEntry> hot_keys) {
  if (Tables().pages.empty()) return EFI_OUT_OF_RESOURCES;
  TakeTextScreen();
  for (const PageRecord& record : Tables().pages) AddPage(record);
  for (const HotkeyEntry& entry : hot_keys) hot_keys_.emplace_back(entry);
  for (const HotClickEntry& entry : HotClickTable()) hot_clicks_.emplace_back(*this, entry);
  ShowStartPage();
  return CurrentPage() != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

// The loop

void ApplicationObject::Run() {
  while (!exit_) {
    Present();
    if (Failed(reader_.GetAction())) continue;
    // A dialog that the action opens reads on with the same reader.
    Dispatch(std::exchange(reader_.action(), {}));
  }
}

void ApplicationObject::Present() {
  if (std::exchange(redraw_, false) && CurrentPage() != nullptr) CurrentPage()->Draw();
  FlushTextScreen();
}

void ApplicationObject::Dispatch(ActionData action) {
  if (CurrentPage() == nullptr) return;
  const bool is_tick = action.ticks() != nullptr;
  EFI_STATUS status = CurrentPage()->HandleAction(action);
  if (status == EFI_UNSUPPORTED) status = HandleAction(action);
  redraw_ |= !is_tick || status == EFI_SUCCESS;
  if (!exit_ && !PageHasControlInEdit(*CurrentPage())) FollowForms();
}

EFI_STATUS ApplicationObject::HandleAction(ActionData& action) {
  for (HotKeyObject& key : hot_keys_) {
    if (key.HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  }
  for (HotClickObject& click : hot_clicks_) {
    if (click.HandleAction(action) == EFI_SUCCESS) return EFI_SUCCESS;
  }
  return action.key() != nullptr && IsSilentKey(*action.key()) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

bool ApplicationObject::IsHotKey(const ActionData& action) const {
  return std::ranges::any_of(hot_keys_, [&](const auto& key) { return key.Matches(action); });
}

// The pages

PageObject* ApplicationObject::PageAt(PageNumber page) const {
  return page < pages_.size() ? pages_[page].get() : nullptr;
}

void ApplicationObject::AddPage(const PageRecord& record) {
  if (record.number >= pages_.size()) pages_.resize(record.number + 1);
  std::unique_ptr<PageObject>& page = pages_[record.number];
  if (record.hii_handle == nullptr) {
    page.reset();
  } else if (page) {
    page->InvalidateRows();
  } else {
    page = std::make_unique<PageObject>(*this, record.number);
  }
}

void ApplicationObject::FollowForms() {
  ApplyPackageNotifications();
  if (!std::exchange(forms_changed_, false)) return;
  for (const PageRecord& record : Tables().pages) AddPage(record);
  if (moved_to_) ShowPage(*std::exchange(moved_to_, std::nullopt), PageChange::kPageChange);
  if (CurrentPage() == nullptr) ShowStartPage();
  exit_ = CurrentPage() == nullptr;
  redraw_ = true;
}

bool ApplicationObject::ShowPage(PageNumber page, PageChange change) {
  const PageRecord* record = GetPageByIndex(page);
  if (record == nullptr || PageAt(page) == nullptr) return false;
  if (CurrentPage() != nullptr) CurrentPage()->CancelEdit();
  if (change == PageChange::kMenuSwitch) history_.Clear();
  history_.PushPageHistory(*record);
  current_ = page;
  CurrentPage()->InvalidateLists();
  redraw_ = true;
  return true;
}

void ApplicationObject::ShowStartPage() {
  const std::vector<PageNumber> tabs = MenuPages();
  ShowPage(tabs.empty() ? kMainPage : tabs.front(), PageChange::kMenuSwitch);
}

void ApplicationObject::GoBackOrExitPage() {
  if (CurrentPage() == nullptr || CurrentPage()->IsTopLevel()) return AskToExit();
  CurrentPage()->GoBack();
}

const SetupControl* ApplicationObject::FindControlState(const ControlRecord& record) const {
  if (CurrentPage() == nullptr || record.page != current_) return nullptr;
  for (const auto& control : CurrentPage()->main_frame().controls()) {
    const ControlRecord& shown = control->record();
    if (shown.hii_handle == record.hii_handle && shown.key_part == record.key_part &&
        shown.key == record.key) {
      return control.get();
    }
  }
  return nullptr;
}

void ApplicationObject::OnValuesReplaced() {
  if (CurrentPage() == nullptr) return;
  CurrentPage()->CancelEdit();
  CurrentPage()->InvalidateLists();
  redraw_ = true;
}

// Leaving

void ApplicationObject::AskToExit() { exit_ |= ExitWithoutSaving(); }

void ApplicationObject::AskToSaveAndExit() {
  constexpr MessageBoxPrompt kPrompt{Text::kSaveAndExitTitle, Text::kSaveAndExitQuestion};
  if (!SaveChangedVariables(&kPrompt)) return;
  Engine().SettingsSavedFlag = true;
  exit_ = true;
}

}  // namespace orvo
