// The whole driver on the fake firmware with the reference board's forms, and a person in front of
// its graphical setup. Keys, pointer, time and pixels are worked as in GuiRig.
//
// The setup's loop runs on a thread of its own, which stands still except within an action, so a
// test may look at anything between two of them: also while a modal dialog is up.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

#include "refboard/forms/board.forms.h"
#include "tests/support/gui_rig.h"

namespace orvo::test {

class SetupRig : public GuiRig {
 public:
  // Makes the board's variables, set for Advanced Mode, and publishes its forms and pictures.
  SetupRig();
  ~SetupRig() override { Abandon(); }

  // Seed the variables before this. The two below do it unless it has been done.
  void StartDriver();
  // Enters the setup as DEL does.
  void EnterSetup();
  // Likewise for another way in, such as SendForm. It returns once that waits for a key.
  void EnterThrough(std::function<EFI_STATUS()> enter);
  // Cuts the power, if the setup is still running.
  void Abandon();

  bool IsRunning() const { return running_; }
  // Nothing while it runs, and after a reset.
  std::optional<EFI_STATUS> result() const { return result_; }
  bool WasReset() const { return was_reset_; }

  void Turn() override;

  // What can be read on the screen, from the back to the front, without colour sequences.
  std::vector<std::u16string> Texts();
  // Whether one of them contains it.
  bool Shows(std::u16string_view text);
  // The frontmost that is this text, or else contains it. Null when there is none.
  CViewNode* FindText(std::u16string_view text);
  void ClickText(std::u16string_view text);

  // The texts of the focused control, or of its whole row, joined by " | ".
  std::u16string FocusedText();
  // Those of the row with this prompt, which must be in sight.
  std::u16string RowText(std::u16string_view prompt);

  // Presses the key until the focused text starts so. Throws when it never does.
  void GoTo(std::u16string_view text, ScanCode key = SCAN_DOWN);
  // Goes there, and presses Enter.
  void Choose(std::u16string_view text, ScanCode key = SCAN_DOWN);
  // Clicks a tab of the Advanced Mode window, and chooses each of the further rows in turn.
  void OpenForm(std::u16string_view tab, std::initializer_list<std::u16string_view> rows = {});

 private:
  struct PowerCut {};

  void RunOnThread(const std::function<EFI_STATUS()>& enter);
  void HandOver(bool to_setup);
  void Resume();

  bool engine_started_ = false;
  bool running_ = false;
  bool was_reset_ = false;
  bool cut_power_ = false;
  bool key_given_ = false;
  std::optional<EFI_STATUS> result_;
  std::exception_ptr failure_;

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable handed_over_;
  bool setup_has_turn_ = false;
};

}  // namespace orvo::test
