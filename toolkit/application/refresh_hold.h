// What holds back the refresh of a page's values: a slide that moves the page, and a list or a
// pop-up that is open on it, under which a value must not change. Each holder holds for itself, so
// that one that lets go leaves the others' hold as it is.
//
//   RefreshHold refresh_hold_;
//   refresh_hold_.Take();  // As the list opens; Release() as it closes.
#pragma once

#include "toolkit/base/watch_list.h"

namespace orvo {

// Destroying it lets go.
class RefreshHold final : public Watched {
 public:
  RefreshHold() = default;
  RefreshHold(const RefreshHold&) = delete;
  RefreshHold& operator=(const RefreshHold&) = delete;

  // Either, once more, changes nothing.
  void Take();
  void Release();
};

// The application holds back its refreshes while this is true.
bool IsRefreshHeld();

// Those that hold it now. The toolkit's singletons keep them.
WatchList<RefreshHold>& RefreshHolds();

}  // namespace orvo
