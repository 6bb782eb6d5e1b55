#include "platform/runtime/module_state.h"

#include <utility>

namespace orvo {
namespace {

ModuleStateLink* g_newest = nullptr;

}  // namespace

void ModuleStateLink::Link(Destroy destroy) {
  destroy_ = destroy;
  older_ = std::exchange(g_newest, this);
}

void ReleaseModuleStates() {
  // A destructor may bring a released record back; it joins the list and goes in its turn.
  while (ModuleStateLink* link = g_newest) {
    g_newest = link->older_;
    link->destroy_(*link);
  }
}

}  // namespace orvo
