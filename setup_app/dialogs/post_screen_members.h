// While one of these lives, the dialogs that other drivers open through the post-screen protocol
// are those of the graphical setup.
#pragma once

#include "platform/protocols/post_screen.h"

namespace orvo {

class GraphicalPostScreen {
 public:
  GraphicalPostScreen();
  GraphicalPostScreen(const GraphicalPostScreen&) = delete;
  GraphicalPostScreen& operator=(const GraphicalPostScreen&) = delete;
  ~GraphicalPostScreen() { SwapMembers(); }

 private:
  void SwapMembers();

  PostScreenProtocol* protocol_;  // Null when there is none.
  PostScreenProtocol idle_;       // The five members that are not in it at present.
};

}  // namespace orvo
