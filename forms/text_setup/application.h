// The text-mode setup application: a page for each form, the hot keys, and the loop that runs them.
//
// The driver itself never starts it. A caller parses the forms and loads the variable cache, calls
// CreateTextApplication and RunTextApplication, and ends with ReleaseEngineResources.
#pragma once

#include <deque>

#include "forms/text_setup/hot_spots.h"
#include "forms/text_setup/page_history.h"
#include "forms/text_setup/page_object.h"

namespace orvo {

enum class PageChange {
  kMenuSwitch,  // The history starts anew.
  kPageChange,
};

class ApplicationObject final : public SetupObject {
 public:
  ApplicationObject();
  ~ApplicationObject() override;

  // Takes the screen and builds all pages. EFI_OUT_OF_RESOURCES when there is none to show.
  EFI_STATUS Initialize(std::span<const HotkeyEntry> hot_keys);

  // One turn of the loop. The page has the first say, so that ESC closes a list or leaves a form
  // before it counts as a hot key.
  void Dispatch(ActionData action);

  // Draws the current page if anything has changed, and flushes.
  void Present();

  // Until the exit is requested.
  void Run();

  // The hot keys and hot clicks.
  EFI_STATUS HandleAction(ActionData& action) override;
  bool IsHotKey(const ActionData& action) const;

  // False when there is no such page.
  bool ShowPage(PageNumber page, PageChange change);
  void ShowStartPage();
  void GoBackOrExitPage();

  // Null only when the last form has gone.
  PageObject* CurrentPage() const { return PageAt(current_); }
  PageNumber page_number() const { return current_; }
  const PageHistory& history() const { return history_; }

  // The control that stands for the record on the current page, or null.
  const SetupControl* FindControlState(const ControlRecord& record) const;

  void AskToExit();
  void AskToSaveAndExit();
  void RequestExit(bool exit = true) { exit_ = exit; }
  bool exit_requested() const { return exit_; }

  void RequestRedraw() { redraw_ = true; }
  void OnValuesReplaced();

  // The pages follow at the end of the turn, when no control is at work.
  void OnFormsChanged() { forms_changed_ = true; }
  void OnShownFormMoved(PageNumber page) { moved_to_ = page; }

 private:
  PageObject* PageAt(PageNumber page) const;
  void AddPage(const PageRecord& record);
  void FollowForms();

  ActionReader reader_;
  std::vector<std::unique_ptr<PageObject>> pages_;  // By number; null while a formset is absent.
  std::deque<HotKeyObject> hot_keys_;
  std::deque<HotClickObject> hot_clicks_;
  PageHistory history_;
  PageNumber current_ = kNoPage;
  std::optional<PageNumber> moved_to_;
  bool forms_changed_ = false;
  bool redraw_ = true;
  bool exit_ = false;
};

// There is at most one, which lives until the engine is released.
EFI_STATUS CreateTextApplication(std::span<const HotkeyEntry> hot_keys);
void RunTextApplication();

// Null while there is none.
ApplicationObject* TextApplication();

}  // namespace orvo
