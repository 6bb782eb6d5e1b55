// Every widget in every state, a page at a time. F2 turns the page, Up, Down and Tab move the focus
// among the live widgets, and Esc ends the main loop. What the widgets commit is logged.
#pragma once

#include <string_view>

#include "toolkit/render/screen.h"
#include "toolkit/widgets/control.h"

namespace orvo::test {

// What a page is filled through.
class Sheet {
 public:
  explicit Sheet(CViewNode& view) : view_(view) {}

  CViewNode& view() const { return view_; }

  // A widget with no more than its place, which shows what it commits as an application would.
  template <typename Control>
  Control& Add(const Properties& properties) {
    return AddTo<Control>(view_, properties);
  }
  template <typename Control>
  static Control& AddTo(CViewNode& parent, const Properties& properties) {
    Control& control = MakeViewObject<Control>(parent);
    Bind(control, properties);
    return control;
  }
  static void Bind(CControl& control, const Properties& properties);

  void Caption(At at, std::u16string_view text);

 private:
  CViewNode& view_;
};

void Show(CControl& control, ValueKind kind, DisplayValue value, ValueDescription description = {});

// Puts it into the focus list.
void MakeLive(CControl& control);

// Makes it look that way, although neither the focus nor the pointer is there.
void Pose(CControl& control, Look look);

struct GalleryPage {
  std::string_view name;
  std::u16string_view title;
  void (*fill)(Sheet& sheet);
};

std::span<const GalleryPage> GalleryPages();

void FillControlsPage(Sheet& sheet);
void FillDisplaysPage(Sheet& sheet);
void FillContainersPage(Sheet& sheet);
void FillPagesPage(Sheet& sheet);

class Gallery final : public CControl {
 public:
  explicit Gallery(CViewNode& parent);

  void ShowPage(size_t index);

  bool OnKeyAction(KeyAction action) override;
  void OnEvent(WidgetEvent event) override;

 private:
  WeakRef<CViewNode> page_;
  size_t index_ = 0;
};

}  // namespace orvo::test
