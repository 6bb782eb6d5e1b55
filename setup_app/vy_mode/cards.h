// What the parts of the VY Mode page have in common. Each is a card with a table of its own.
#pragma once

#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace look {

// For the static text at the top of a card.
struct CardTitle {
  int width;

  constexpr PropertyTable<9> properties() const {
    return {Box{theme::kCardPadding, 6, width, 24},
            TextStyle{theme::kCardTitleSize, theme::kText, /*bold=*/true}};
  }
};

}  // namespace look

// The page must have been built.
inline PageNode& NodeOfVyMode(NodeId id) { return NodeOf(*Session().vy_mode_page, id); }

}  // namespace orvo
