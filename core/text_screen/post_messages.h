// The part of the text screen where drivers' POST messages scroll by. They gather unseen while the
// logo is up.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvo {

enum class MessagePlacement {
  kOwnLine,   // Kept within the area; the next message starts on a new row.
  kAtCursor,  // As wide as the screen; the next message follows on.
};

struct MessageCursor {
  size_t column = 0;
  size_t row = 0;
  uint8_t attribute = 0;  // 0 keeps the colours of the cells.
};

MessageCursor& PostMessageCursor();

// The area starts again at the top of the screen, not yet shown.
void ResetPostMessageArea();

void WritePostMessage(std::u16string_view text, MessagePlacement placement);

// Up by one row, without a flush.
void ScrollPostMessages();

// Flushes the messages, and from now on each as it comes. The first call also moves the area down
// to start at the given row, keeping the newest messages that fit.
void ShowPostMessageArea(size_t top_row);

// Packs the messages into narrower rows. The caller then sets the narrower geometry.
void RelayoutTextBuffer(size_t new_columns);

}  // namespace orvo
