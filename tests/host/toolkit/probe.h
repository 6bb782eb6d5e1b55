// Views for the tests of the toolkit's bases: plain blocks, and a control that notes what it is
// told.
#pragma once

#include <functional>
#include <map>

#include "tests/support/gui_test.h"

namespace orvo::test {

inline constexpr Color kRed = 0xFFFF0000;
inline constexpr Color kGreen = 0xFF00FF00;
inline constexpr Color kBlue = 0xFF0000FF;

// The box is in the parent's coordinates, so a block at {10, 10} in a parent at {80, 10} stands at
// {90, 20} in what holds the parent.
inline CViewNode& AddBlock(CViewNode& parent, const Rect& box, Color color = kNoColor) {
  CViewNode& block = CViewNode::Create(parent);
  block.SetPosition(box.origin());
  block.SetSize(box.size());
  block.SetBackgroundColor(color);
  return block;
}

using Notes = std::vector<std::string>;

class Probe : public CControl {
 public:
  Probe(CViewNode& parent, std::string name, Notes& notes)
      : CControl(parent), name_(std::move(name)), notes_(notes) {}

  void OnPrimaryDown(const PointerEvent&) override { Note("down"); }
  void OnPrimaryUp(const PointerEvent&) override { Note("up"); }
  void OnClick(const PointerEvent&) override { Note("click"); }
  void OnClickOutside(const PointerEvent&) override { Note("outside"); }
  void OnTertiaryDown(const PointerEvent&) override { Note("tertiary"); }
  void OnDragMove(const PointerEvent&) override { Note("drag"); }
  void OnPointerMove(const PointerEvent&) override { Note("move"); }
  void OnPointerLeave(const PointerEvent&) override { Note("leave"); }
  void OnFocus() override { Note("focus"); }
  void OnBlur() override { Note("blur"); }
  void OnTimer() override { Note("timer"); }
  bool OnKeyAction(KeyAction) override {
    Note("key");
    return takes_keys;
  }

  bool takes_keys = false;
  // What it does before it notes the word. Each is done once.
  std::map<std::string, std::function<void()>> reactions;

 private:
  // extract() takes the reaction out of the map before it runs, so one that brings the same event
  // about again does not start itself anew. What a reaction causes is noted ahead of the word
  // itself, and the probe must still exist when it returns, as name_ and notes_ are read then.
  void Note(const std::string& what) {
    if (auto reaction = reactions.extract(what)) reaction.mapped()();
    notes_.push_back(name_ + " " + what);
  }

  std::string name_;
  Notes& notes_;
};

class ProbeTest : public GuiTest {
 protected:
  // Without a parent the probe goes under the root. Probes of one test share notes_, which keeps
  // the order of events among them.
  Probe& AddProbe(const std::string& name, const Box& box, CViewNode* parent = nullptr) {
    auto& probe = MakeViewObject<Probe>(parent != nullptr ? *parent : root(), name, notes_);
    Bind(probe, {box, property::kSelectable(true)});
    return probe;
  }

  // Empties the list, so the next call gives just what came after this one.
  Notes TakeNotes() { return std::exchange(notes_, {}); }

  CGuiApplication& application = CGuiApplication::Instance();

 private:
  Notes notes_;
};

}  // namespace orvo::test
