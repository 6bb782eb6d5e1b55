// The fonts of the graphical setup, and text as the glyphs that they give it.
#pragma once

#include <SkPaint.h>
#include <SkTypeface.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/uefi/bytes.h"
#include "platform/uefi/types.h"

namespace orvo {

struct Font {
  int size = 0;                 // In pixels; 12 unless it is above 0.
  std::optional<EFI_GUID> key;  // A font file; the table's first when there is no such font.

  int pixels() const { return size > 0 ? size : 12; }

  friend bool operator==(const Font&, const Font&) = default;
};

// There is one for each UTF-16 unit of a text; that of a surrogate pair's second half is blank.
struct Glyph {
  static constexpr int kFractionBits = 16;

  char16_t unit = 0;
  uint16_t id = 0;
  uint8_t face = 0;
  bool blank = false;
  int32_t advance = 0;  // In pixels, with a fraction.

  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Both are distances from the baseline.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;

  friend bool operator==(const FontMetrics&, const FontMetrics&) = default;
};

// Behind the fonts that are added stands the built-in one. Until that can be made, as when memory
// runs out, a text has no glyphs to draw.
class GuiFontTable {
 public:
  GuiFontTable() = default;
  // With this file in place of the built-in font.
  explicit GuiFontTable(ByteView built_in) : built_in_(built_in) {}
  GuiFontTable(const GuiFontTable&) = delete;
  GuiFontTable& operator=(const GuiFontTable&) = delete;
  ~GuiFontTable();

  static GuiFontTable& Instance();

  // Keeps a copy of the file. False when it is no font.
  bool Add(const EFI_GUID& key, ByteView file);

  // A character that the font lacks comes from the first of the others that has it.
  std::vector<Glyph> Shape(std::u16string_view text, const Font& font);
  FontMetrics GetMetrics(const Font& font);

  // Sets up the paint to draw glyphs of that face by their ids.
  void Configure(SkPaint& paint, uint8_t face, const Font& font);

 private:
  struct GuiFontEntry {
    std::optional<EFI_GUID> key;  // The built-in font has none.
    sk_sp<SkTypeface> typeface;
  };

  // What a face gave for a character at a size. Faces are only ever added, so it stays true.
  struct ShapedCharacter {
    char32_t character = 0;
    int size = 0;
    uint8_t face = 0;
    bool fake_bold = false;
    bool known = false;
    uint16_t id = 0;
    int32_t advance = 0;
  };
  // Texts repeat few characters: these spare asking the font again, in a table that never grows.
  static constexpr size_t kShapedCharacters = 1024;
  // What a face gave for its ascent and descent at a size; every new text asks.
  struct MeasuredSize {
    uint8_t face = 0;
    int pixels = 0;
    FontMetrics metrics;
  };

  void LoadBuiltIn();
  uint8_t FaceOf(const Font& font);
  bool FakesBold(uint8_t face, const Font& font);
  void Resolve(std::vector<Glyph*>& missing, uint8_t face, const Font& font, bool keep_missing);
  // The slot of the character in the wanted face, size and weight: empty unless it is known.
  ShapedCharacter& SlotOf(char32_t character, const ShapedCharacter& wanted);
  std::vector<ShapedCharacter> AskFace(std::span<Glyph* const> glyphs,
                                       const ShapedCharacter& wanted, const Font& font);

  std::vector<GuiFontEntry> entries_;
  std::optional<ByteView> built_in_;
  bool built_in_loaded_ = false;
  std::array<ShapedCharacter, kShapedCharacters> shaped_{};
  std::vector<MeasuredSize> measured_;
};

// Adds those of the board's font files that a firmware volume holds.
void LoadGuiFonts();

}  // namespace orvo
