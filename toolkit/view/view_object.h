// The base of everything that owns a view: it draws the view's content and takes its events.
#pragma once

#include <string_view>

#include "toolkit/view/view_node.h"

namespace orvo {

class CControl;
class CWidget;

// A class that others must recognise declares `static constexpr ClassId kClassId{"CName"}` and
// passes it to `SetClassId` in its constructor. Ids are told apart by their addresses.
struct ClassId {
  std::string_view name;
};

// Made by `MakeViewObject`. It lives as long as its view, and a `Ref` to it holds that view.
class CViewObject : public Watched {
 public:
  explicit CViewObject(CViewNode& parent);
  CViewObject(const CViewObject&) = delete;
  CViewObject& operator=(const CViewObject&) = delete;
  virtual ~CViewObject() = default;

  void AddRef() { view_->AddRef(); }
  void Release() { view_->Release(); }

  CViewNode& GetView() const { return *view_; }

  const ClassId* GetClassId() const { return class_id_; }
  // True for the exact class only.
  bool IsKindOf(const ClassId& id) const { return class_id_ == &id; }
  virtual CWidget* AsWidget() { return nullptr; }
  virtual CControl* AsControl() { return nullptr; }

  // Runs when the view is dirty and about to be seen, and must not change any view. An object
  // that has nothing to draw leaves the surface's canvas alone, and so costs no pixels.
  virtual void Draw(CBitmapSurface& /*surface*/) {}

  // These pass the event on to the parent view.
  virtual void OnPrimaryDown(const PointerEvent& event);
  virtual void OnPrimaryUp(const PointerEvent& event);
  virtual void OnClickOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnTertiaryDown(const PointerEvent& event);
  virtual void OnPointerMove(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  virtual void OnDragMove(const PointerEvent& /*event*/) {}
  // False offers the action to the ancestors.
  virtual bool OnKeyAction(KeyAction /*action*/) { return false; }
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}
  virtual void OnTimer() {}
  virtual void OnEvent(WidgetEvent /*event*/) {}
  // The view's mark has changed.
  virtual void SyncViewState() {}

 protected:
  void SetClassId(const ClassId& id) { class_id_ = &id; }

 private:
  friend class CViewNode;

  // The view calls it when it takes the object as its owner.
  void AttachView(CViewNode& view) { view_ = &view; }
  void Bubble(void (CViewNode::*forward)(const PointerEvent&), const PointerEvent& event);

  CViewNode* view_ = nullptr;
  const ClassId* class_id_ = nullptr;
};

// Makes an object whose view is the last child of `parent`, and tells the parent's layout.
template <typename T, typename... Arguments>
T& MakeViewObject(CViewNode& parent, Arguments&&... arguments) {
  T& object = *new T(parent, std::forward<Arguments>(arguments)...);
  parent.NotifyChildAdded(object.GetView());
  return object;
}

// The view's owner, if it is exactly a `T`.
template <typename T>
T* OwnerAs(const CViewNode* view) {
  CViewObject* owner = view != nullptr ? view->GetOwner() : nullptr;
  return owner != nullptr && owner->IsKindOf(T::kClassId) ? static_cast<T*>(owner) : nullptr;
}

}  // namespace orvo
