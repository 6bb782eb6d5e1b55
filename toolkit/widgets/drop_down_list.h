// The options of an `OptionList` as rows, with a highlight that the keys move. It reports
// kActivated with the index of the row that is chosen, and kDismissed for Esc or, if asked to, a
// click outside. It is as high as its first ten rows, unless `kFitRows` is turned off.
#pragma once

#include <vector>

#include "toolkit/containers/scrolling_control.h"

namespace orvo {

class CListItem;

class CDropDownList final : public CScrollingControl {
 public:
  static constexpr ClassId kClassId{"CDropDownList"};

  // The list of a combo box is hidden between `PopUp` and `PopDown`, and makes its rows only then.
  enum class Role : uint8_t { kAlone, kPopup };

  explicit CDropDownList(CViewNode& parent, Role role = Role::kAlone);

  // Shows the list at its full height, with the highlight on the selected row.
  void PopUp();
  void PopDown();

  size_t GetRowCount() const;
  size_t GetSelected() const { return selected_; }
  size_t GetHighlight() const { return highlight_; }
  void RevealHighlight(ScrollMotion motion);

  void ApplyProperties(PropertyList list) override;
  void SetValue(ValueDescription description) override;
  void SetDisplayValue(DisplayValue value) override;

  void OnClickOutside(const PointerEvent& event) override;
  void OnClick(const PointerEvent& /*event*/) override {}
  bool OnKeyAction(KeyAction action) override;
  void OnFocus() override;
  void OnBlur() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  // The rows only look focused, which is no news to the containers around the list.
  void OnEvent(WidgetEvent /*event*/) override {}

 private:
  struct Row {
    CListItem* item;
    CViewNode* edge;  // Lit with the highlight.
  };

  PropertyList GetDefaultLook() const override;
  void FillRows();
  void FillRow(CListItem& row, std::u16string_view text) const;
  void FitHeight();

  void LightHighlight(bool on);
  void SetHighlight(size_t row);
  std::optional<size_t> RowAfter(KeyAction action);
  size_t RowAfterPaging(bool forward);
  void Cycle(bool forward);
  void Dismiss();
  void OnRowActivated(size_t row);
  void ReportChoice(size_t row);

  Role role_;
  std::vector<OptionEntry> options_;
  std::vector<Row> rows_;
  PerLook<Color> row_text_;
  PerLook<Color> row_background_;
  size_t selected_ = 0;
  size_t highlight_ = 0;
  bool fit_rows_ = true;
  bool close_on_click_outside_ = false;
};

}  // namespace orvo
