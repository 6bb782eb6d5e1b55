#include "setup_app/tree/session_state.h"

#include <vector>

namespace orvo {
namespace {

struct LiveState {
  void* state;
  void (*release)(void* state);
};

ModuleState<std::vector<LiveState>> g_live;
SessionState<SessionRecord> g_session;

}  // namespace

void internal::ReleaseWithSession(void* state, void (*release)(void* state)) {
  g_live->push_back({state, release});
}

void ReleaseSessionStates() {
  while (!g_live->empty()) {
    const LiveState last = g_live->back();
    g_live->pop_back();
    last.release(last.state);
  }
}

SessionRecord& Session() { return *g_session; }

bool IsPageShown(const PageNode* page) {
  return page != nullptr && Session().last_shown_page == page;
}

}  // namespace orvo
