// Lists as the setup builds them, for the tests, the fuzzer and the benchmark of the containers.
#pragma once

#include <string>
#include <vector>

#include "tests/support/gui_rig.h"
#include "toolkit/containers/item_row_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/combo_box.h"

namespace orvo::test {

inline constexpr Size kRowSize{400, theme::kRowHeight};

// Numbered(u"Row", 3) gives "Row 3". The digits are ASCII, so widening them one by one is enough.
inline std::u16string Numbered(std::u16string_view stem, int number) {
  const std::string digits = std::to_string(number);
  return std::u16string(stem) + u' ' + std::u16string(digits.begin(), digits.end());
}

// Counts from 0: three options are "Option 0" to "Option 2".
inline OptionList NumberedOptions(int count) {
  OptionList options;
  for (int i = 0; i < count; ++i) options.entries.push_back({Numbered(u"Option", i)});
  return options;
}

// Options whose texts are read one at a time, as the setup reads them from the string database.
// Each read is counted, if asked.
class ListedReading final : public OptionReading {
 public:
  // The base takes the size before the texts are moved away, as bases are initialized first. The
  // counts belong to the caller and must outlive this object; they are resized and zeroed here,
  // one for each text.
  explicit ListedReading(std::vector<std::u16string> texts, std::vector<int>* reads = nullptr)
      : OptionReading(texts.size()), texts_(std::move(texts)), reads_(reads) {
    if (reads_ != nullptr) reads_->assign(texts_.size(), 0);
  }

 private:
  // Can count although it is const, since the vector lies behind a pointer.
  std::u16string Read(size_t index) const override {
    if (reads_ != nullptr) ++(*reads_)[index];
    return texts_[index];
  }

  std::vector<std::u16string> texts_;
  std::vector<int>* reads_;
};

// Sets only `unread` and leaves the entries empty, so a text is produced when it is asked for. The
// counts in `reads` show which options were looked at, and how often.
inline OptionList ReadAsWanted(std::vector<std::u16string> texts,
                               std::vector<int>* reads = nullptr) {
  return {.unread = MakeRef<ListedReading>(std::move(texts), reads)};
}

// The options go in before the choice, which is an index into them; 0 shows the first.
inline void SetOptions(CControl& control, OptionList options, int chosen = 0) {
  control.SetValueStorageKind(ValueStorageKind::kOptionList);
  control.SetValue(std::move(options));
  control.SetValueKind(ValueKind::kOptionString);
  control.SetDisplayValue(chosen);
}

// A row that lights up, and keeps its reports to itself.
inline CItemRowContainer& AddRow(GuiRig& rig, CControl& list) {
  auto& row = rig.Add<CItemRowContainer>(
      list.GetContentView(),
      {Sized{kRowSize.width, kRowSize.height}, Spacing{{8, 3}, {8, 0}},
       Looks(property::kBackground, {.focused = theme::kFocusTint, .hover = theme::kHoverTint})});
  // Takes the place of the callback that Bind installed, which would add the row's reports to
  // those of the rig.
  row.SetCallback({});
  return row;
}

inline CButton& AddButton(GuiRig& rig, CControl& parent, std::u16string_view label = u"Button",
                          const Properties& more = {}) {
  auto& button = rig.Add<CButton>(parent.GetContentView(), {Sized{120, theme::kFieldHeight}, more});
  button.SetLabel(label);
  button.SetCallback({});
  return button;
}

// Returns the views of the buttons, of which each row has one.
inline std::vector<CViewNode*> AddButtonRows(GuiRig& rig, CControl& list, int count) {
  // Holds the layout of the list until the function returns, so that it need not be redone for
  // each row that is added.
  const LayoutHold once(list.GetContentView());
  std::vector<CViewNode*> buttons;
  for (int i = 0; i < count; ++i) {
    buttons.push_back(&AddButton(rig, AddRow(rig, list), Numbered(u"Row", i)).GetView());
  }
  return buttons;
}

// Keeps the callback from Bind, so unlike a row or a button from the helpers above, a combo box
// reports to rig.reports.
inline CComboBox& AddCombo(GuiRig& rig, CControl& parent, int options) {
  auto& combo = rig.Add<CComboBox>(parent.GetContentView(), {property::kSelectable(true)});
  SetOptions(combo, NumberedOptions(options));
  return combo;
}

// The title is the node's display value, of kind string, and not a label. Passing a node as the
// parent nests the new one in its content view. Like the combo box, it reports to the rig.
inline CTreeNodeContainer& AddTreeNode(GuiRig& rig, CControl& parent, std::u16string_view title,
                                       bool expandable = false) {
  auto& node = rig.Add<CTreeNodeContainer>(
      parent.GetContentView(), {property::kSelectable(true), property::kExpandable(expandable),
                                property::kTrailingImage(Image::kTreeAdd),
                                property::kTrailingHoverImage(Image::kTreeAddHover)});
  node.SetValueKind(ValueKind::kString);
  node.SetDisplayValue(title);
  return node;
}

}  // namespace orvo::test
