// Measuring and rendering texts in the firmware's own font, which the text console uses.
#pragma once

#include <string>
#include <string_view>

#include "core/image/bitmap.h"

namespace orvo {

// The text cells that a text covers: one for a narrow glyph, two for a wide one.
size_t TextCells(std::u16string_view text);

// The same in units of one nineteenth of a cell.
size_t TextWidth(std::u16string_view text);

void FreeGlyphWidths();

// Renders the first line of the text.
EFI_STATUS RenderStringImage(const std::u16string& text, Pixel foreground, Pixel background,
                             Bitmap& image);

}  // namespace orvo
