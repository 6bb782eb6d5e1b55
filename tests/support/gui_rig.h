// The toolkit on the fake firmware, with the reference board's fonts and pictures, driven as a
// person would. Each action runs the turns that it takes, and leaves the screen up to date.
//
// Tests get one from GuiTest; fuzzers and benchmarks make their own, after a FakeFirmware.
#pragma once

#include <string>
#include <vector>

#include "tests/support/fake_firmware.h"
#include "tests/support/fake_pointer.h"
#include "toolkit/application/application.h"
#include "toolkit/render/screen.h"
#include "toolkit/widgets/control.h"

namespace orvo::test {

// Puts the fonts and the pictures into the fake volume, and publishes the image protocol.
void ProvideGuiResources();

// Writes what the fake screen shows to build/host/screens/NAME.png, and returns that path.
std::string SaveScreen(std::string_view name);

class GuiRig {
 public:
  // Opens a screen of the fake display's size, 1024 x 768 unless that was changed.
  GuiRig();
  virtual ~GuiRig();

  // Where pages go.
  CViewNode& root() { return CScreen::Instance().GetView(); }

  // A control as the application makes it: bound to `record`, with its reports going to `reports`,
  // enabled, and in the focus list if it is selectable.
  template <typename Control>
  Control& Add(CViewNode& parent, const Properties& properties = {}) {
    Control& control = MakeViewObject<Control>(parent);
    Bind(control, properties);
    return control;
  }
  void Bind(CControl& control, const Properties& properties);

  // One turn of the loop, and a paint.
  virtual void Turn();
  // Turns until nothing is animated any more, for two seconds at most.
  void Settle();
  // Lets time pass, with a turn every 10 ms.
  void Wait(int milliseconds);

  void Press(const KeyData& key);
  void Press(ScanCode key) { Press(Key(key)); }
  void Press(char16_t character) { Press(Key(character)); }
  void Type(std::u16string_view text);

  // With the buttons as they are.
  void MoveTo(Point position);
  void PressButton(PointerButtons button = PointerButtons::kPrimary);
  void ReleaseButton() { PressButton(PointerButtons::kNone); }
  void Click(Point position);
  void Click(const CViewNode& view) { Click(CenterOf(view)); }
  void DoubleClick(Point position);
  // In equal moves, 10 ms apart.
  void Drag(Point from, Point to, int moves = 4);
  // Upward when above 0.
  void Wheel(int notches);
  static Point CenterOf(const CViewNode& view);

  CViewNode* focus() const { return CControl::FindFocusable(FocusQuery::kFocused); }

  // What the display shows, with the changes so far painted.
  Color PixelAt(Point position);
  size_t CountPixels(const Rect& area, Color color);
  std::string SaveScreen(std::string_view name);
  // Whether a full repaint, with every view drawn anew, leaves the display as it is.
  bool MatchesFullRepaint();

  std::vector<CallbackCode> ReportedCodes() const;

  BoundRecord record;
  std::vector<ControlReport> reports;
  FakePointer pointer;

 protected:
  // For a rig whose screen the code under test opens.
  struct Unopened {};
  explicit GuiRig(Unopened) {}

 private:
  Point pointer_position_;
  PointerButtons buttons_ = PointerButtons::kNone;
};

}  // namespace orvo::test
