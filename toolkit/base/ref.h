// References to objects that may go away in the middle of a call, as any widget can when one of
// its handlers changes the page. `Ref` keeps its object alive; `WeakRef` turns null when it dies.
#pragma once

#include <utility>

namespace orvo {

// Holds one count of an object that has `AddRef` and `Release`.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object) : object_(object) {  // NOLINT(google-explicit-constructor)
    if (object_ != nullptr) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  template <typename Derived>
  Ref(const Ref<Derived>& other) : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() {
    if (object_ != nullptr) object_->Release();
  }

  T* get() const { return object_; }
  T& operator*() const { return *object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

// An object on the heap that is deleted with its last `Ref`.
class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void AddRef() { ++references_; }
  void Release();

 protected:
  RefCounted() = default;
  virtual ~RefCounted() = default;

 private:
  int references_ = 0;
};

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  return Ref<T>(new T(std::forward<Arguments>(arguments)...));
}

class WeakLink;

// An object that a `WeakRef` can point to. A copy of it starts with no watchers.
class Watched {
 protected:
  Watched() = default;
  Watched(const Watched&) {}
  Watched& operator=(const Watched&) = delete;
  ~Watched() { ForgetWatchers(); }

  // Makes every `WeakRef` to this object null.
  void ForgetWatchers();

 private:
  friend class WeakLink;

  WeakLink* watchers_ = nullptr;
};

class WeakLink {
 protected:
  explicit WeakLink(Watched* target) { Aim(target); }
  WeakLink(const WeakLink& other) { Aim(other.target_); }
  WeakLink& operator=(const WeakLink& other) {
    if (this != &other) Aim(other.target_);
    return *this;
  }
  ~WeakLink() { Aim(nullptr); }

  Watched* target() const { return target_; }

 private:
  friend class Watched;

  void Aim(Watched* target);

  Watched* target_ = nullptr;
  WeakLink* previous_ = nullptr;
  WeakLink* next_ = nullptr;
};

template <typename T>
class WeakRef : private WeakLink {
 public:
  WeakRef() : WeakLink(nullptr) {}
  WeakRef(T* object) : WeakLink(object) {}  // NOLINT(google-explicit-constructor)

  T* get() const { return static_cast<T*>(target()); }
  T& operator*() const { return *get(); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return target() != nullptr; }
  bool operator==(const T* object) const { return get() == object; }
};

}  // namespace orvo
