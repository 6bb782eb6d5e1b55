// The static state of a module: one record, made on first use.
//
//   ModuleState<GlyphWidths> g_widths;
//   ... g_widths->pixels[c] ...
//
// Holding all such records in one list lets an image give back everything that it holds (pool,
// events, protocols) before it is unloaded, and start again from nothing.
#pragma once

#include <new>

namespace orvo {

// Destroys every record, the most recently made first.
void ReleaseModuleStates();

class ModuleStateLink {
 protected:
  using Destroy = void (*)(ModuleStateLink&);

  void Link(Destroy destroy);

 private:
  friend void ReleaseModuleStates();

  Destroy destroy_ = nullptr;
  ModuleStateLink* older_ = nullptr;
};

template <typename Record>
class ModuleState : private ModuleStateLink {
 public:
  Record& operator*() {
    if (record_ == nullptr) Make();
    return *record_;
  }
  Record* operator->() { return &**this; }

 private:
  void Make() {
    record_ = new (storage_) Record();
    Link([](ModuleStateLink& link) {
      auto& self = static_cast<ModuleState&>(link);
      self.record_->~Record();
      self.record_ = nullptr;
    });
  }

  Record* record_ = nullptr;
  alignas(Record) unsigned char storage_[sizeof(Record)] = {};
};

}  // namespace orvo
