// The node of the view tree. Everything on the screen is one: a rectangle with a look, children
// that are drawn over it from the first to the last, and perhaps an owner that takes its events.
//
// A parent keeps its children alive and a view its owner. A `Ref` to a view therefore keeps a whole
// widget usable after a handler has removed it from the tree; every forwarder below holds one.
//
// A setter that changes nothing does nothing: it neither repaints nor tells the owner.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <SkBitmap.h>
#include "core/input/key_actions.h"
#include "platform/uefi/bytes.h"
#include "toolkit/base/color.h"
#include "toolkit/images/image_reference.h"
#include "toolkit/layouts/layout_manager.h"
#include "toolkit/view/events.h"

class SkCanvas;

namespace orvo {

class CBitmapSurface;
class CViewObject;

// Four rows of five: red, green, blue and alpha from the same four and a constant.
using ColorMatrix = std::array<float, 20>;

enum class BlurStyle : uint8_t { kNormal, kSolid, kOuter, kInner };

enum class HitMode : uint8_t { kAnyView, kTargetsOnly };

class CViewNode final : public RefCounted, public Watched {
 public:
  // For `for (CViewNode& child : view.children())`, in a loop that leaves the links alone.
  struct Children {
    CViewNode* view;

    Children begin() const { return *this; }
    Children end() const { return {nullptr}; }
    CViewNode& operator*() const { return *view; }
    void operator++() { view = view->next_; }
    bool operator==(const Children&) const = default;
  };

  // A new last child. It has the parent's foreground colour and no size.
  static CViewNode& Create(CViewNode& parent);
  static Ref<CViewNode> CreateRoot();

  // The tree.

  CViewNode* GetParent() const { return parent_; }
  CViewNode* GetFirstChild() const { return first_child_; }
  CViewNode* GetLastChild() const { return last_child_; }
  CViewNode* GetNextSibling() const { return next_; }
  CViewNode* GetPrevSibling() const { return previous_; }
  Children children() const { return {first_child_}; }
  bool IsDescendantOf(const CViewNode& ancestor) const;

  CViewObject* GetOwner() const { return owner_.get(); }
  // The nearest view above this one that has an owner.
  CViewNode* GetOwnedAncestor() const;

  // Takes the child from its present parent, if it has one.
  CViewNode& AppendChild(CViewNode& child);
  // Tells the layout client. `MakeViewObject` does so for the views of objects.
  void NotifyChildAdded(CViewNode& child);
  // Destroys the child, unless a `Ref` holds it.
  void RemoveChild(CViewNode& child);

  // None of these lays out again.
  void BringToFront(CViewNode& child);
  void SendToBack(CViewNode& child);
  // To the end when `before` is null.
  void MoveBefore(CViewNode& child, CViewNode* before);
  void RaiseSelf();
  void LowerSelf();
  // Makes these the last children, in this order. Views that are no children are skipped.
  void ReorderChildren(std::span<CViewNode* const> order);

  uint32_t GetId() const { return id_; }
  void SetId(uint32_t id) { id_ = id; }
  CViewNode* FindById(uint32_t id);

  // Geometry. A position counts from the anchor, which is the parent unless another is given.

  int GetX() const { return position_.x; }
  int GetY() const { return position_.y; }
  int GetWidth() const { return size_.width; }
  int GetHeight() const { return size_.height; }
  Point GetPosition() const { return position_; }
  Size GetSize() const { return size_; }
  void SetX(int x) { SetPosition({x, position_.y}); }
  void SetY(int y) { SetPosition({position_.x, y}); }
  void SetWidth(int width) { SetSize({width, size_.height}); }
  void SetHeight(int height) { SetSize({size_.width, height}); }
  void SetPosition(Point position);
  void SetPosition(Axis axis, int value) { axis == Axis::kX ? SetX(value) : SetY(value); }
  void SetSize(Size size);
  void SetSize(Axis axis, int value) { axis == Axis::kX ? SetWidth(value) : SetHeight(value); }

  int GetAbsX() const { return absolute_.x; }
  int GetAbsY() const { return absolute_.y; }
  Rect GetBounds() const { return Rect::Of(absolute_, size_); }
  int OffsetXFrom(const CViewNode& other) const { return other.absolute_.x - absolute_.x; }
  int OffsetYFrom(const CViewNode& other) const { return other.absolute_.y - absolute_.y; }
  bool ContainsPoint(Point screen) const { return GetBounds().Contains(screen); }

  void SetAnchor(CViewNode* anchor);
  // The anchor of the children that are added from now on, unless they ignore it.
  void SetChildAnchor(CViewNode* anchor);
  void SetIgnoreChildAnchor(bool on) { ignore_child_anchor_ = on; }

  // The place in the parent, which is kept up as either changes its size.
  void SetHAlign(Alignment alignment);
  void SetVAlign(Alignment alignment);
  int GetHMargin() const { return margin_.x; }
  int GetVMargin() const { return margin_.y; }
  void SetHMargin(int margin) { margin_.x = margin; }
  void SetVMargin(int margin) { margin_.y = margin; }

  // Runs `KeepInsideParent` after every change of size.
  void SetKeepInside(bool on) { keep_inside_ = on; }
  void KeepInsideParent();
  // The nearest ancestor that clips, or else the screen view.
  CViewNode* GetClipParent() const;

  // Layout.

  CLayoutManager* GetLayoutClient() const { return layout_client_.get(); }
  void SetLayoutClient(const Ref<CLayoutManager>& client);
  // Runs the layout client now or, within a pass or under a `LayoutHold`, when that has ended.
  void RunLayout();
  void ChildResized();
  void ChildGeometryChanged(bool relayout);

  // Layouts leave such a view where it is, and its moves start no pass.
  bool GetLayoutExempt() const { return layout_exempt_; }
  void SetLayoutExempt(bool on) { layout_exempt_ = on; }

  // A view with an automatic size ends with its visible children; a text view, with its text.
  bool GetAutoSize() const { return auto_size_; }
  bool GetAutoWidth() const { return auto_width_; }
  bool GetAutoHeight() const { return auto_height_; }
  void SetAutoSize(bool on) { auto_size_ = on; }
  void SetAutoWidth(bool on) { auto_width_ = on; }
  void SetAutoHeight(bool on) { auto_height_ = on; }
  // The owner reads those flags and sizes the view itself.
  void SetSizedByOwner(bool on) { sized_by_owner_ = on; }
  void SetFitMargins(int left, int right) { fit_margin_ = left + right; }
  void FitToChildren();

  // The look.

  bool GetVisible() const { return visible_; }
  void SetVisible(bool visible);
  // Whether it is visible, and so are its ancestors below `scope`: all of them, without one.
  bool IsVisibleWithin(const CViewNode* scope = nullptr) const;
  uint8_t GetAlpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha) { SetComposition(alpha_, alpha); }
  uint8_t GetEffectiveAlpha() const;
  bool GetClipChildren() const { return clip_children_; }
  void SetClipChildren(bool on) { SetComposition(clip_children_, on); }

  Color GetBackgroundColor() const { return background_; }
  Color GetForegroundColor() const { return foreground_; }
  void SetBackgroundColor(Color color) { SetContent(background_, color); }
  void SetForegroundColor(Color color) { SetContent(foreground_, color); }

  // Decorations, which the owner draws.
  bool GetFill() const { return fill_; }
  bool GetBorder() const { return border_; }
  bool GetShadow() const { return shadow_; }
  BlurStyle GetBlurStyle() const { return blur_style_; }
  void SetFill(bool on) { SetContent(fill_, on); }
  void SetBorder(bool on) { SetContent(border_, on); }
  void SetShadow(bool on) { SetContent(shadow_, on); }
  void SetBlurStyle(BlurStyle style) { SetContent(blur_style_, style); }

  // The image is stretched over the view, and drawn only while it is to be shown.
  const SkBitmap& GetImage() const;
  void SetImageById(const ImageReference& image);
  void SetImageByPath(std::string_view path);
  // 32-bit pixels that fill the view, row by row.
  void SetImageFromMemory(ByteView pixels, const EFI_GUID& key);
  bool GetShowImage() const { return show_image_; }
  void SetShowImage(bool on) { SetContent(show_image_, on); }
  // Sets the image and shows it.
  void ShowImage(const ImageReference& image);

  // Clockwise about the pivot, with the children.
  int GetRotation() const { return rotation_; }
  void SetRotation(int degrees) { SetComposition(rotation_, degrees); }
  void SetPivotX(int x) { SetComposition(pivot_.x, x); }
  void SetPivotY(int y) { SetComposition(pivot_.y, y); }
  // Of the view's own content, about its top left corner.
  float GetScale() const { return scale_; }
  void SetScale(float scale) { SetContent(scale_, scale); }
  void SetColorMatrix(const ColorMatrix& matrix);
  void SetUseColorMatrix(bool on) { SetContent(use_color_matrix_, on); }
  // Blurs the whole screen beneath the view, which makes every repaint a full one.
  void SetBackdropBlur(bool on);
  // Repaints this much more on every side of the view.
  void SetOutset(int pixels) { SetComposition(outset_, pixels); }

  // Drawing.

  // The view's own content has changed: the owner's `Draw` runs again before it is next shown.
  void MarkDirty();
  // The same where only `area`, in the view's own units, looks different: only that much of the
  // screen is painted again.
  void MarkAreaDirty(const Rect& area);
  void RequestRerender() { MarkDirty(); }
  bool GetRerender() const { return dirty_; }
  // Repaints the place of the view and its children from what they last drew.
  void InvalidateSelf() {
    // One that was never painted, in a branch that is being built, is invalidated with the branch.
    if (painted_ || invalidation_holds_ == 0) InvalidateUnlessHeld();
  }

  // Whether any of it can be seen: it is visible, in sight and not behind something opaque.
  bool IsShown() const;
  bool IsOffScreen() const;
  bool IntersectsScreen() const;

  // A promise that the content fills the view, so that nothing beneath it need be painted.
  void SetOpaque(bool on) { SetContent(opaque_, on); }
  // Each `Draw` adds to what is there.
  void SetNoErase(bool on) { SetContent(no_erase_, on); }
  // Keeps one picture of the view with its children, which are cut off at its edges.
  void SetCacheSnapshot(bool on);
  void ClearSnapshotValid() { snapshot_valid_ = false; }

  // Null while the view has drawn nothing that is worth keeping.
  CBitmapSurface* GetSurface() const { return surface_.get(); }
  // The premultiplied pixels, for the caller to fill; this turns erasing off. Empty on failure.
  std::span<uint32_t> LockPixels();
  void DropSurfaces();

  // For the redraw manager.
  void MarkForUpdate();
  void Update();
  // The areas must not overlap. Those that are painted from the same view are painted in one walk.
  void Paint(SkCanvas& canvas, std::span<const Rect> areas);
  // The area on the screen that the view and its children can paint.
  Rect GetPaintedArea() const;

  // Input.

  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool GetSelectable() const { return selectable_; }
  void SetSelectable(bool on) { selectable_ = on; }
  bool GetHitTarget() const { return hit_target_; }
  void SetHitTarget(bool on) { hit_target_ = on; }
  // While it has the focus, keys go to the view after it in the focus list.
  bool GetKeyToNeighbour() const { return key_to_neighbour_; }
  void SetKeyToNeighbour(bool on) { key_to_neighbour_ = on; }

  // The topmost view at a point of the screen.
  CViewNode* HitTest(Point screen, HitMode mode);

  // The first view that can take the focus among `start`, its later (earlier) siblings and their
  // descendants. Within a container, the search begins where the focus last was.
  static CViewNode* FindNextFocusable(CViewNode* start);
  static CViewNode* FindPrevFocusable(CViewNode* start);

  // In a container's view, the next view down the path to where the focus last was. Only a
  // descendant is kept, so that the path has an end.
  CViewNode* GetUserData() const { return extras_ ? extras_->user_data.get() : nullptr; }
  void SetUserData(CViewNode* descendant);

  // With link marking on, `MarkLastLinked` moves the mark to the end of that path.
  void SetLinkMarking(bool on) { link_marking_ = on; }
  void MarkLastLinked();
  bool GetMarked() const { return marked_; }
  void SetMarked(bool on) { marked_ = on; }

  // To the owner; without one, to the nearest ancestor's.
  void ForwardPrimaryDown(const PointerEvent& event);
  void ForwardPrimaryUp(const PointerEvent& event);
  void ForwardClickOutside(const PointerEvent& event);
  void ForwardPointerMove(const PointerEvent& event);
  void ForwardPointerLeave(const PointerEvent& event);

  // To the owner, if there is one.
  void ForwardClick(const PointerEvent& event);
  void ForwardTertiaryDown(const PointerEvent& event);
  void ForwardDragMove(const PointerEvent& event);
  bool ForwardKeyAction(KeyAction action);
  void ForwardFocus();
  void ForwardBlur();
  void ForwardTimer();
  void SendToOwner(WidgetEvent event);

  // To the owner of the nearest ancestor that has one.
  void PostEvent(WidgetEvent event);
  // To the owners of this view and of all its descendants.
  void BroadcastEvent(WidgetEvent event);

  // Adding a listener again replaces what it listens for.
  void AddListener(ViewListener& listener, ViewChange changes);
  void RemoveListener(const ViewListener& listener);
  void NotifyListeners(ViewChange changes) {
    if (extras_ && !extras_->listeners.empty()) NotifyEachListener(changes);
  }

 private:
  friend class CFocusManager;
  friend class CViewObject;
  friend class LayoutHold;
  friend class InvalidationHold;

  struct Listening {
    WeakRef<ViewListener> listener;
    ViewChange changes;
  };
  // What few views are given: most have no anchor, no path to the focus, no listener and no
  // image. Made when one of them is first given, and kept with the view.
  struct Extras {
    WeakRef<CViewNode> anchor;
    WeakRef<CViewNode> child_anchor;
    WeakRef<CViewNode> user_data;
    WeakRef<CViewNode> marked_view;
    std::vector<Listening> listeners;
    SkBitmap image;
    std::unique_ptr<ColorMatrix> color_matrix;
    std::unique_ptr<CBitmapSurface> snapshot;
  };
  struct PaintState;
  using PointerHandler = void (CViewObject::*)(const PointerEvent&);

  CViewNode();
  ~CViewNode() override;

  template <typename T>
  void SetContent(T& field, T value) {
    if (field == value) return;
    field = value;
    MarkDirty();
  }

  template <typename T>
  void SetComposition(T& field, T value) {
    if (field == value) return;
    InvalidateSelf();
    field = value;
    InvalidateSelf();
  }

  void SetOwner(CViewObject& owner);
  Extras& GetExtras();
  // Makes the extras only for a view to point to.
  void SetLink(WeakRef<CViewNode> Extras::*link, CViewNode* view);
  CViewNode* GetAnchor() const { return extras_ ? extras_->anchor.get() : nullptr; }
  void SetParent(CViewNode* parent);
  void Link(CViewNode& child, CViewNode* before);
  void Unlink(CViewNode& child);

  void UpdateAbsolutePositions(const Rect& screen);
  // A view that is aligned along neither axis stays where it is.
  void ApplyAlignment() {
    if (horizontal_alignment_ != Alignment::kNone || vertical_alignment_ != Alignment::kNone) {
      Align();
    }
  }
  void Align();
  // Runs the passes that are wanted, unless a hold or a pass is in progress.
  void SettleLayout() {
    if (layout_holds_ == 0 && (pass_wanted_ || fit_wanted_)) RunWantedPasses();
  }
  void RunWantedPasses();
  void InvalidateUnlessHeld();
  void NotifyEachListener(ViewChange changes);

  void SendPointerEvent(PointerHandler handler, const PointerEvent& event);
  void BubblePointerEvent(PointerHandler handler, const PointerEvent& event);
  void SyncOwner();

  void SetImage(const SkBitmap& image);
  void FlagPathForUpdate();
  // InvalidateSelf for where the view stands before it moves or changes its size. Until it is first
  // painted, nothing of it is there to clear.
  void InvalidateOldPlace() {
    if (painted_) InvalidateSelf();
  }
  // A view that neither turns nor cuts off leaves the area as it is.
  Rect Transformed(const Rect& area) const {
    return rotation_ == 0 && !clip_children_ && !cache_snapshot_ ? area : TransformedSlowly(area);
  }
  Rect TransformedSlowly(const Rect& area) const;
  Rect ToScreenArea(Rect area) const;
  Rect GetExtent() const;
  bool IsOpaque() const;
  CViewNode* FindCover(const Rect& area);
  bool IsCovered(const Rect& area) const;
  bool NeedsFlattening() const;
  void RenderContent();
  void RenderSnapshot();
  void PaintFrom(CViewNode& first, SkCanvas& canvas, std::span<const Rect> areas);
  void PaintTree(PaintState state);
  void PaintInEachArea(const PaintState& state);
  void PaintContentAndChildren(const PaintState& state);
  void PaintContent(const PaintState& state, const Rect& clip);

  // What the walks over many views read comes first: the layout of a long list, and taking it
  // down again, touch few lines of memory in each view.
  CViewNode* parent_ = nullptr;
  CViewNode* first_child_ = nullptr;
  CViewNode* last_child_ = nullptr;
  CViewNode* next_ = nullptr;
  CViewNode* previous_ = nullptr;
  std::unique_ptr<CViewObject> owner_;
  std::unique_ptr<Extras> extras_;
  std::unique_ptr<CBitmapSurface> surface_;
  Ref<CLayoutManager> layout_client_;
  Point position_;
  Point absolute_;
  Size size_;
  int layout_holds_ = 0;
  int invalidation_holds_ = 0;
  bool visible_ = true;
  bool painted_ = false;  // A paint pass has reached it, so its pixels may be on the screen.
  bool dirty_ = true;     // The surface is out of date.
  bool no_erase_ = false;
  bool layout_exempt_ = false;
  bool pass_wanted_ = false;
  bool fit_wanted_ = false;
  bool update_wanted_ = false;  // The screen is.
  bool update_wanted_below_ = false;
  bool snapshot_valid_ = false;
  bool cache_snapshot_ = false;
  bool clip_children_ = false;
  Alignment horizontal_alignment_ = Alignment::kNone;
  Alignment vertical_alignment_ = Alignment::kNone;
  bool keep_inside_ = false;
  bool ignore_child_anchor_ = false;
  // The part of the view that the screen must show anew, where that is not all of it.
  std::optional<Rect> update_area_;
  int rotation_ = 0;
  int outset_ = 0;

  uint32_t id_ = 0;
  Point margin_;
  int fit_margin_ = 0;
  bool auto_size_ = false;
  bool auto_width_ = false;
  bool auto_height_ = false;
  bool sized_by_owner_ = false;

  Color background_ = kNoColor;
  Color foreground_ = kNoColor;
  Point pivot_;
  float scale_ = 1;
  uint8_t alpha_ = kOpaqueAlpha;
  BlurStyle blur_style_ = BlurStyle::kNormal;
  bool fill_ = true;
  bool border_ = true;
  bool shadow_ = false;
  bool show_image_ = false;
  bool use_color_matrix_ = false;
  bool backdrop_blur_ = false;
  bool opaque_ = false;

  bool enabled_ = false;
  bool selectable_ = false;
  bool hit_target_ = false;
  bool key_to_neighbour_ = false;
  bool link_marking_ = false;
  bool marked_ = false;
  // Kept by the focus list, which so answers whether a view can take the focus without a search.
  bool focus_listed_ = false;
  bool focus_enabled_ = false;
};

// Puts off a view's layout while many of its children are added or changed, to run it once.
class LayoutHold {
 public:
  explicit LayoutHold(CViewNode& view) : view_(&view) { ++view_->layout_holds_; }
  LayoutHold(const LayoutHold&) = delete;
  LayoutHold& operator=(const LayoutHold&) = delete;
  ~LayoutHold() {
    --view_->layout_holds_;
    view_->SettleLayout();
  }

 private:
  Ref<CViewNode> view_;
};

// While a branch that was never painted is made and filled in, a change to one of its views that
// was never painted either is not measured on its own: the branch's place on the screen is
// invalidated once, when the hold ends, which takes in no more than what is new. Views that were
// painted, and views outside the branch, are invalidated as ever; a branch that was painted is not
// held at all.
class InvalidationHold {
 public:
  explicit InvalidationHold(CViewNode& branch) : branch_(branch.painted_ ? nullptr : &branch) {
    if (branch_) ++branch_->invalidation_holds_;
  }
  InvalidationHold(const InvalidationHold&) = delete;
  InvalidationHold& operator=(const InvalidationHold&) = delete;
  ~InvalidationHold() {
    if (!branch_) return;
    --branch_->invalidation_holds_;
    branch_->InvalidateSelf();
  }

 private:
  Ref<CViewNode> branch_;
};

}  // namespace orvo
