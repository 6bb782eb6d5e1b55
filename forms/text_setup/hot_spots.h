// The keys, and the areas of the screen, that act on whatever page is shown.
#pragma once

#include "core/input/hotkey_entry.h"
#include "core/text_screen/text_drawing.h"
#include "core/text_ui/setup_object.h"

namespace orvo {

class ApplicationObject;

// Both clear the action that they take.

class HotKeyObject final : public SetupObject {
 public:
  explicit HotKeyObject(const HotkeyEntry& entry) : entry_(entry) {}

  bool Matches(const ActionData& action) const;
  EFI_STATUS HandleAction(ActionData& action) override;

 private:
  HotkeyEntry entry_;
};

struct HotClickEntry {
  TextGeometry screen;  // On which it counts.
  TextArea area;
  void (*handler)(ApplicationObject&, const ActionData& click, size_t row_in_area);
};

std::span<const HotClickEntry> HotClickTable();

class HotClickObject final : public SetupObject {
 public:
  HotClickObject(ApplicationObject& application, const HotClickEntry& entry)
      : application_(application), entry_(entry) {}

  EFI_STATUS HandleAction(ActionData& action) override;

 private:
  ApplicationObject& application_;
  HotClickEntry entry_;
};

}  // namespace orvo
