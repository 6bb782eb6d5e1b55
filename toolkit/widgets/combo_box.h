// The control of a question with options: it shows the chosen one, and opens a list of all under or
// above itself. A choice is reported as kActivated with the option's index; what the box shows
// changes only when the application answers with `SetDisplayValue`.
//
// Most boxes of a page are never opened, so the list is built when it is first needed: to open, to
// step with + and -, or for `GetList`. Until then the box keeps what the list would have been told,
// and of options that come as an `OptionReading` it reads only the one that it shows.
#pragma once

#include "toolkit/application/refresh_hold.h"
#include "toolkit/widgets/drop_down_list.h"
#include "toolkit/widgets/option_text.h"

namespace orvo {

class CButton;

class CComboBox final : public CResponsiveControl {
 public:
  explicit CComboBox(CViewNode& parent);
  ~CComboBox() override;

  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  CTextView& GetTextView() const { return text_; }
  CDropDownList& GetList();
  CViewNode& GetContentView() override { return text_.GetView(); }

  void ApplyProperties(PropertyList list) override;
  void SetValueKind(ValueKind kind) override;
  void SetValueStorageKind(ValueStorageKind kind) override;
  void SetValue(ValueDescription description) override;
  void SetDisplayValue(DisplayValue value) override;
  void SetState(ControlState state) override;
  void UpdateStateColours() override;

  void OnClickOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnBlur() override;
  // While properties are applied the parts are arranged once, at the end.
  void OnWidthChanged() override {
    if (!applying_) Arrange();
  }
  void OnHeightChanged() override {
    if (!applying_) Arrange();
  }
  void OnEvent(WidgetEvent /*event*/) override {}

 private:
  // A view that was brought to the front for the open list, and the sibling that followed it.
  struct Raised {
    WeakRef<CViewNode> view;
    WeakRef<CViewNode> next;
  };

  // The first properties for a list not yet built, with the frame and shadow that came with them.
  // A second lot builds the list, so that it sees each lot as it came.
  struct ListLook {
    std::vector<PropertyRecord> properties;
    WidgetFrame frame;
    bool shadow;
  };

  PropertyList GetDefaultLook() const override;
  void PassPropertiesToList(PropertyList list);
  void ApplyListLook(const ListLook& look);
  void BuildList();
  void KeepSelection(const DisplayValue& value);
  void Arrange();
  void ShowOption(const OptionList& options, size_t index);
  void UpdateDecorations();

  void Toggle();
  void PlaceList();
  void RaiseOverNeighbours();
  void PutBackRaised();
  void OnListReport(const ControlReport& report);

  CTextView& text_;
  CButton& button_;
  CDropDownList* list_ = nullptr;
  std::optional<ListLook> list_look_;
  size_t selection_ = 0;       // The list's, while it is not built.
  BoundRecord button_record_;  // A button reports only when it is bound.
  std::vector<Raised> raised_;
  RefreshHold refresh_hold_;  // While it is open.
  Size button_size_;
  int text_x_;
  Color option_color_ = kNoColor;  // Those that the shown option or status brings along.
  Color option_background_ = kNoColor;
  bool border_ = true;
  bool shadow_ = true;
  bool may_open_upward_ = true;
  bool open_ = false;
  bool status_ = false;
  bool applying_ = false;
};

}  // namespace orvo
