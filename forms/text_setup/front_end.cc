// Owns the application, and connects it to the forms engine for as long as it lives.

#include "core/engine/engine_state.h"
#include "forms/questions/templates.h"
#include "forms/seams/graphical_front_end.h"
#include "forms/seams/text_front_end.h"
#include "forms/text_setup/application.h"

namespace orvo {
namespace {

// From this depth on, a release ends a setup that was entered from within this one.
constexpr size_t kInnerSetupNesting = 3;

// What drivers ask of the shown form goes to the text pages, not to the graphical ones.
class PageRequests final : public GraphicalFrontEnd {
 public:
  std::optional<PageNumber> ShownPageNumber() override { return App().page_number(); }
  PageNumber AdoptionPageNumber() override { return orvo::AdoptionPageNumber(); }

  void HideTab(const PageRecord&) override { App().OnFormsChanged(); }
  void RebindFormNodes() override { App().OnFormsChanged(); }
  void SwitchAdvancedTab(PageNumber page) override { App().OnShownFormMoved(page); }

  void OpenSaveExitDialog() override { App().AskToSaveAndExit(); }
  void OpenExitNoSaveDialog() override { App().AskToExit(); }
  void OpenResetNoSaveDialog() override {
    App().AskToExit();
    Engine().DefaultsLoadedFlag |= App().exit_requested();
  }
  void GoBackOrExit() override { App().GoBackOrExitPage(); }

 private:
  static ApplicationObject& App() { return *TextApplication(); }
};

class Owner final : public TextFrontEnd {
 public:
  EFI_STATUS Create(std::span<const HotkeyEntry> hot_keys) {
    if (application_) return EFI_ALREADY_STARTED;
    Seam<TextFrontEnd>::Connect(*this);
    graphical_ = &FrontEnd();
    Seam<GraphicalFrontEnd>::Connect(requests_);
    const EFI_STATUS status = application_.emplace().Initialize(hot_keys);
    if (Failed(status)) Free();
    return status;
  }

  void Run() {
    if (!application_ || running_) return;
    running_ = true;
    application_->Run();
    running_ = false;
    if (std::exchange(released_, false)) Free();
  }

  ApplicationObject* application() { return application_ ? &*application_ : nullptr; }

  bool Exists() override { return application_.has_value(); }

  // When one of its own handlers releases the engine, it lives until the loop has ended.
  void Destroy() override {
    if (!application_) return;
    const bool ends = Engine().PostEndNesting < kInnerSetupNesting;
    application_->RequestExit(ends);
    released_ = ends && running_;
    if (ends && !running_) Free();
  }

  void RequestRedraw() override {
    if (application_) application_->RequestRedraw();
  }

  void OnValuesReplaced() override {
    if (application_) application_->OnValuesReplaced();
  }

  void OnControlRefreshed(const ControlRecord& control) override {
    if (application_ && application_->FindControlState(control) != nullptr) RequestRedraw();
  }

 private:
  void Free() {
    application_.reset();
    Seam<GraphicalFrontEnd>::Connect(*graphical_);
  }

  std::optional<ApplicationObject> application_;
  PageRequests requests_;
  GraphicalFrontEnd* graphical_ = nullptr;
  bool running_ = false;
  bool released_ = false;
};

ModuleState<Owner> g_owner;

}  // namespace

EFI_STATUS CreateTextApplication(std::span<const HotkeyEntry> hot_keys) {
  return g_owner->Create(hot_keys);
}

void RunTextApplication() { g_owner->Run(); }

ApplicationObject* TextApplication() { return g_owner->application(); }

}  // namespace orvo
