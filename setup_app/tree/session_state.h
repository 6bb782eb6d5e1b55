// The state of a running graphical setup. Setup can be entered several times in one boot, and each
// time starts from nothing.
#pragma once

#include <optional>

#include "platform/runtime/module_state.h"
#include "setup_app/tree/page_node.h"

namespace orvo {

// Destroys every SessionState record, the most recently made first.
void ReleaseSessionStates();

namespace internal {
void ReleaseWithSession(void* state, void (*release)(void* state));
}

// A ModuleState whose record goes when the setup is left. Pages belong in one of these:
//
//   SessionState<SearchPage> g_search;
template <typename Record>
class SessionState {
 public:
  Record& operator*() {
    std::optional<Record>& record = *record_;
    if (!record) {
      record.emplace();
      internal::ReleaseWithSession(
          this, [](void* self) { static_cast<SessionState*>(self)->record_->reset(); });
    }
    return *record;
  }
  Record* operator->() { return &**this; }

 private:
  ModuleState<std::optional<Record>> record_;
};

struct SessionRecord {
  // Where dialogs and pop-ups return to. The item follows the focus whenever the page is covered.
  WeakRef<PageNode> current_page;
  WeakRef<PageNode> current_item;

  WeakRef<PageNode> last_shown_page;  // The one on top, be it a dialog.

  // The two modes, once they are built.
  WeakRef<PageNode> advanced_window;
  WeakRef<PageNode> vy_mode_page;

  bool hide_top_bar_picture = false;  // The board's wish.
  bool taking_screenshot = false;     // The page that its dialogs cover is not told of them.
};

SessionRecord& Session();

// Whether it is the page on top.
bool IsPageShown(const PageNode* page);
inline bool IsAdvancedModeShown() { return IsPageShown(Session().advanced_window.get()); }
inline bool IsVyModeShown() { return IsPageShown(Session().vy_mode_page.get()); }
inline bool IsEitherModeShown() { return IsAdvancedModeShown() || IsVyModeShown(); }

}  // namespace orvo
