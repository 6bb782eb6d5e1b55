// Draws into the text screen's image. Nothing here reaches the console or marks a row dirty, and
// nothing is written outside the screen.
#pragma once

#include <string_view>

#include "core/text_screen/text_screen.h"
#include "platform/protocols/post_screen.h"

namespace orvo {

// As the attribute of a text: its cells keep their colours.
inline constexpr uint8_t kKeepAttribute = 0;

struct TextArea {
  size_t column = 0;
  size_t row = 0;
  size_t width = 0;
  size_t height = 0;

  constexpr bool Contains(size_t at_column, size_t at_row) const {
    return at_column >= column && at_column - column < width && at_row >= row &&
           at_row - row < height;
  }
  friend constexpr bool operator==(TextArea, TextArea) = default;
};

// Follows the colour sequences in the text. What passes the end of the row runs on in the next.
void WriteTextAt(size_t column, size_t row, std::u16string_view text, uint8_t attribute);

// Between the columns `start` and `end`. Only a centred text is cut to fit.
void WriteTextAligned(size_t start, size_t end, size_t row, TextAlignment alignment,
                      std::u16string_view text, uint8_t attribute);

// Wrapped to the area's width, as many lines as it is high.
void WriteTextBlock(TextArea area, std::u16string_view text, uint8_t attribute);

// White on black.
void SetTextCell(char16_t character, size_t cell);

// With spaces. The screen's last row and last column are left alone.
void FillTextArea(TextArea area, uint8_t attribute);

// Along the area's edge, in the colours that are there.
void DrawFrame(TextArea area);

// How far a shadow reaches beyond its box.
inline constexpr size_t kShadowColumns = 2;
inline constexpr size_t kShadowRows = 1;

struct BoxLook {
  bool frame = false;
  bool shadow = false;
};

void DrawBox(TextArea area, uint8_t attribute, BoxLook look);

}  // namespace orvo
