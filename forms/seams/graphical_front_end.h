// What the forms engine needs of the graphical setup while that runs.
#pragma once

#include <optional>

#include "core/seams/seam.h"
#include "core/setup_data/records.h"

namespace orvo {

class GraphicalFrontEnd {
 public:
  virtual ~GraphicalFrontEnd() = default;

  virtual std::optional<PageNumber> ShownPageNumber() { return std::nullopt; }

  // The page under which the formsets that the setup data does not list are placed.
  virtual PageNumber AdoptionPageNumber() { return kMainPage; }

  // When a formset goes, each of its tabs is hidden while the page is still whole. When one comes
  // or is replaced, the nodes are rebound and then a tab is built for each of its pages.
  virtual void HideTab(const PageRecord&) {}
  virtual void RebindFormNodes() {}
  virtual void BuildAdvancedFormPage(PageNumber) {}
  virtual void SwitchAdvancedTab(PageNumber) {}

  // The control's driver signalled its refresh group, and its cached value may have changed.
  virtual void OnControlRefreshed(const ControlRecord&) {}

  // What a driver may ask for at the end of a callback.
  virtual void OpenSaveExitDialog() {}
  virtual void OpenExitNoSaveDialog() {}
  virtual void OpenResetNoSaveDialog() {}
  virtual void GoBackOrExit() {}
};

inline GraphicalFrontEnd& FrontEnd() { return Seam<GraphicalFrontEnd>::Get(); }

}  // namespace orvo
