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

// The page's right column: the tuning card over the boot card, which may grow over both, and the
// boot menu's button at the foot.
namespace right_column {

inline constexpr int kX = 727;
inline constexpr int kWidth = 289;
inline constexpr int kGap = 6;
inline constexpr int kTop = 84;
inline constexpr int kCardsBottom = 636;

inline constexpr Box kTuningCard{kX, kTop, kWidth, 228};
inline constexpr int kBootCardTop = kTuningCard.y + kTuningCard.height + kGap;
inline constexpr Box kBootCard{kX, kBootCardTop, kWidth, kCardsBottom - kBootCardTop};
inline constexpr Box kExpandedBootCard{kX, kTop, kWidth, kCardsBottom - kTop};
inline constexpr Box kBootMenuButton{kX, kCardsBottom + kGap, kWidth, 52};

}  // namespace right_column

// The page must have been built.
inline PageNode& NodeOfVyMode(NodeId id) { return NodeOf(*Session().vy_mode_page, id); }

}  // namespace orvo
