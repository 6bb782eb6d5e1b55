/*
 * Runs the setup on a second thread and lets it and the test take turns, so that one stands still
 * while the other works. Resume() gives the setup its turn; the turn comes back when the keyboard
 * is idle or the run ends. setup_has_turn_, guarded by the mutex, says whose turn it is, and the
 * handover also orders the access to the other shared members. What the setup throws is kept and
 * thrown again on the test's thread. The remaining methods read the tree of views between turns,
 * or press and click until a wanted text is reached.
 */
#include "tests/support/setup_rig.h"

#include <stdexcept>

#include "core/boot/enumeration.h"
#include "core/engine/engine_state.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/text_tools.h"
#include "core/strings/version_strings.h"
#include "platform/protocols/setup_variable.h"
#include "refboard/forms/live_texts.h"
#include "refboard/forms/publication.h"
#include "refboard/variables/first_boot.h"
#include "setup_app/advanced/window.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/engine.h"

namespace orvo::test {
namespace {

// Tells the threads apart in on_idle. If the test's own thread handed over to itself there, it
// would wait for a turn that nobody gives.
thread_local bool t_is_setup_thread = false;

std::u16string TextIn(const CViewNode& view) {
  return StripColorCodes(OwnerAs<CTextView>(&view)->GetText());
}

// A parent comes before its children, and a hidden view takes its whole subtree with it.
void CollectTextViews(CViewNode& view, std::vector<CViewNode*>& views) {
  if (!view.GetVisible()) return;
  if (OwnerAs<CTextView>(&view) != nullptr && !TextIn(view).empty()) views.push_back(&view);
  for (CViewNode& child : view.children()) CollectTextViews(child, views);
}

std::vector<CViewNode*> TextViewsInSight() {
  std::vector<CViewNode*> views;
  CollectTextViews(CScreen::Instance().GetScreenView(), views);
  std::erase_if(views, [](const CViewNode* view) { return !view->IsShown(); });
  return views;
}

// Of the view, or of the row of a form that it is in.
std::u16string TextsAround(CViewNode* view) {
  PageNode* page = Session().last_shown_page.get();
  // The climb goes on past the first row that it finds, so the outermost one wins. A view outside
  // of any row stays as it is, and null gives an empty text.
  for (CViewNode* above = view; page != nullptr && above != nullptr; above = above->GetParent()) {
    const PageNode* node = FindNodeByView(*page, above);
    if (node != nullptr && node->item.kind == ItemKind::kRow) view = above;
  }
  std::vector<CViewNode*> views;
  if (view != nullptr) CollectTextViews(*view, views);
  std::u16string text;
  for (const CViewNode* part : views) text += (text.empty() ? u"" : u" | ") + TextIn(*part);
  return text;
}

[[noreturn]] void Fail(const std::string& what, std::u16string_view text) {
  throw std::runtime_error(what + " '" + UnicodeToAsciiString(text) + "'; see " +
                           SaveScreen("failure"));
}

}  // namespace

SetupRig::SetupRig() : GuiRig(Unopened{}) {
  FakeFirmware& firmware = Firmware();
  ProvideGuiResources();
  firmware.protocols.Provide(&pointer.protocol());
  refboard::CreateMissingVariables();
  uint32_t attributes = 0;
  // The variable has just been made sure of, so it is read without a check. Its attributes are
  // kept for writing it back.
  SetupVariable settings = *ReadVariable<SetupVariable>(kSetupVariable, &attributes);
  settings.start_in_vy_mode = 0;
  firmware.variables.Set(kSetupVariable, attributes, settings);
  refboard::PublishBoardForms();
  refboard::StartLiveTexts();

  firmware.keyboard.on_idle = [this] {
    // The look that follows a key is only for those that were typed ahead.
    if (!t_is_setup_thread || std::exchange(key_given_, false)) return;
    HandOver(/*to_setup=*/false);
    // Thrown from within the keyboard call, this unwinds the setup's stack on its own thread, up
    // to RunOnThread().
    if (cut_power_) throw PowerCut();
    // With keys unread, the next call returns at once instead of handing over again.
    key_given_ = Firmware().keyboard.unread() != 0;
  };
}

void SetupRig::StartDriver() {
  if (!std::exchange(engine_started_, true) && Failed(StartEngine())) Fail("No start of", u"ORVO");
}

void SetupRig::EnterSetup() {
  EnterThrough([] {
    SetVersionStrings();
    CompleteLoadOptions();
    if (Engine().PostState != PostState::kBootMenu) Engine().PostState = PostState::kEnteringSetup;
    return Gui().EnterGraphicalSetup();
  });
}

// An earlier run must have been joined, since assigning to a joinable std::thread ends the
// program. The state is reset before the new thread exists, and that thread waits until Resume()
// gives it the first turn.
void SetupRig::EnterThrough(std::function<EFI_STATUS()> enter) {
  StartDriver();
  running_ = true;
  was_reset_ = cut_power_ = false;
  result_.reset();
  setup_has_turn_ = false;
  thread_ = std::thread([this, enter = std::move(enter)] { RunOnThread(enter); });
  Resume();
}

void SetupRig::RunOnThread(const std::function<EFI_STATUS()>& enter) {
  t_is_setup_thread = true;
  {
    std::unique_lock lock(mutex_);
    handed_over_.wait(lock, [this] { return setup_has_turn_; });
  }
  try {
    // result_ is set only if enter() returns, so a reset leaves it empty.
    was_reset_ = Firmware().machine.RunUntilReset([&] { result_ = enter(); }).has_value();
  } catch (const PowerCut&) {
    result_.reset();
  } catch (...) {
    failure_ = std::current_exception();
  }
  // Both flags change under one lock, so that the test wakes to find running_ false and knows that
  // it has to join.
  const std::lock_guard lock(mutex_);
  running_ = setup_has_turn_ = false;
  handed_over_.notify_all();
}

// Returns when the other thread hands back.
void SetupRig::HandOver(bool to_setup) {
  std::unique_lock lock(mutex_);
  setup_has_turn_ = to_setup;
  handed_over_.notify_all();
  // Each side waits for the opposite of what it has just set. The condition also covers a wakeup
  // without cause, and an answer that came before the wait.
  handed_over_.wait(lock, [&] { return setup_has_turn_ != to_setup; });
}

void SetupRig::Resume() {
  if (!running_) return;
  HandOver(/*to_setup=*/true);
  // The setup may have ended during this turn. The join comes before the rethrow, so that a
  // failure leaves no joinable thread behind, and the exchange makes each failure surface once.
  if (!running_) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

// The setup meets the flag when it wakes in on_idle. Without a running setup this does nothing
// more than set it, and EnterThrough() clears it again.
void SetupRig::Abandon() {
  cut_power_ = true;
  Resume();
}

void SetupRig::Turn() { Resume(); }

std::vector<std::u16string> SetupRig::Texts() {
  std::vector<std::u16string> texts;
  for (const CViewNode* view : TextViewsInSight()) texts.push_back(TextIn(*view));
  return texts;
}

bool SetupRig::Shows(std::u16string_view text) { return FindText(text) != nullptr; }

// Later views lie further in front, so the last match is kept. An equal text wins over one in
// front that merely contains it: "Boot" is found even behind "Fast Boot".
CViewNode* SetupRig::FindText(std::u16string_view text) {
  CViewNode* equal = nullptr;
  CViewNode* containing = nullptr;
  for (CViewNode* view : TextViewsInSight()) {
    if (TextIn(*view) == text) equal = view;
    if (TextIn(*view).find(text) != std::u16string::npos) containing = view;
  }
  return equal != nullptr ? equal : containing;
}

void SetupRig::ClickText(std::u16string_view text) {
  const CViewNode* view = FindText(text);
  if (view == nullptr) Fail("The screen does not show", text);
  Click(*view);
  Settle();
}

std::u16string SetupRig::FocusedText() { return TextsAround(focus()); }

std::u16string SetupRig::RowText(std::u16string_view prompt) {
  return TextsAround(FindText(prompt));
}

void SetupRig::GoTo(std::u16string_view text, ScanCode key) {
  constexpr int kMostPresses = 200;
  // The text is compared before each press, so nothing is pressed when the focus is there already.
  // A row reads like "Fast Boot | Enabled", hence the comparison with its start only.
  for (int presses = 0; !FocusedText().starts_with(text); ++presses) {
    if (presses == kMostPresses) Fail("The focus does not come to", text);
    Press(key);
  }
  Settle();
}

void SetupRig::Choose(std::u16string_view text, ScanCode key) {
  GoTo(text, key);
  Press(u'\r');
  Settle();
}

void SetupRig::OpenForm(std::u16string_view tab, std::initializer_list<std::u16string_view> rows) {
  for (const Ref<PageNode>& entry : NodeOfWindow(WindowNode::kFormStrip).children) {
    if (entry->item.shown.text() == tab) Click(*ViewOf(*entry));
  }
  Settle();
  for (const std::u16string_view row : rows) {
    // Choose() searches downwards, so each search begins at the top; otherwise a row above the
    // focus could be missed.
    Press(SCAN_HOME);
    Choose(row);
  }
}

}  // namespace orvo::test
