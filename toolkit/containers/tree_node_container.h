// A node of a tree: a title row with an arrow that opens and closes it, and its children indented
// below. It reports kRowFocus when it gets the focus, and kActivated for Enter or for a click on
// the picture at the right end of its title. Give it an automatic height.
#pragma once

#include "toolkit/containers/focus_search.h"
#include "toolkit/layouts/tree_layout.h"

namespace orvo {

class CTreeNodeContainer final : public CControl {
 public:
  static constexpr ClassId kClassId{"CTreeNodeContainer"};

  explicit CTreeNodeContainer(CViewNode& parent);

  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  bool IsExpanded() const { return expanded_; }
  void ActivateTrailingArea() { ReportIfActive(CallbackCode::kActivated, 0); }

  // The shown nodes of the whole tree, in reading order.
  CTreeNodeContainer* FindPrevNode() const;
  CTreeNodeContainer* FindNextNode() const;

  CViewNode& GetContentView() override { return content_; }
  const CViewNode& GetTitleView() const { return title_.GetView(); }

  void ApplyProperties(PropertyList list) override;
  void SetDisplayValue(DisplayValue value) override;
  // A node that is not enabled is hidden, and a change of state closes it.
  void SetState(ControlState state) override;

  void Draw(CBitmapSurface& surface) override;
  void OnClick(const PointerEvent& event) override;
  void OnTertiaryDown(const PointerEvent& /*event*/) override {}
  void OnPointerMove(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKeyAction(KeyAction action) override;
  void OnFocus() override;
  void OnBlur() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnEvent(WidgetEvent event) override;

 private:
  PropertyList GetDefaultLook() const override;
  void SetExpanded(bool on);
  bool IsOpen() const { return expandable_ && expanded_; }
  CTreeNodeContainer* FindNode(Direction direction) const;
  void TurnPage(Direction direction);
  void ExpandOrCollapseAll(bool expand);
  Rect TitleRow() const;
  void MarkTitleRowDirty();
  bool IsInTrailingArea(Point screen) const;
  void DrawPictures(SkCanvas& canvas) const;

  CViewNode& content_;
  CTreeLayout& layout_;
  CTextView& title_;
  Image expanded_image_ = Image::kTreeExpanded;
  Image collapsed_image_ = Image::kTreeCollapsed;
  Image trailing_image_ = Image::kNone;
  Image trailing_hover_image_ = Image::kNone;
  bool expandable_ = false;
  bool expanded_ = false;
  bool over_trailing_ = false;
};

}  // namespace orvo
