#include "toolkit/text/font_table.h"

#include <SkGraphics.h>
#include <SkStream.h>

#include "platform/protocols/gui_resources.h"
#include "platform/uefi/firmware_volume.h"
#include "toolkit/files/file_stream.h"

namespace orvo {
namespace {

constexpr char16_t kFirstHighSurrogate = 0xD800;
constexpr char16_t kFirstLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr char32_t kFirstPairedCharacter = 0x10000;

bool IsSurrogate(char16_t unit, char16_t first) {
  return unit >> kSurrogateBits == first >> kSurrogateBits;
}

// The glyph is one of a text's, so that a pair's second half is the next.
char32_t CharacterOf(const Glyph* glyph, bool paired) {
  if (!paired) return std::max(glyph->unit, u' ');
  return kFirstPairedCharacter + ((glyph[0].unit - kFirstHighSurrogate) << kSurrogateBits) +
         (glyph[1].unit - kFirstLowSurrogate);
}

char32_t CharacterIn(const Glyph* glyph) {
  return CharacterOf(glyph, IsSurrogate(glyph->unit, kFirstHighSurrogate));
}

sk_sp<SkTypeface> MakeTypeface(ByteView file) {
  if (file.empty()) return nullptr;
  return sk_sp<SkTypeface>(SkTypeface::CreateFromStream(
      new SkMemoryStream(file.data(), file.size(), /*copyData=*/true)));
}

std::vector<uint8_t> ReadBuiltInFont() {
  const std::unique_ptr<FileStream> stream = OpenFileByName(kBuiltInFont);
  std::vector<uint8_t> file(stream != nullptr ? stream->size() : 0);
  if (stream != nullptr) FileStreamRead(*stream, file);
  return file;
}

}  // namespace

GuiFontTable::~GuiFontTable() {
  // The glyph cache would keep the fonts alive.
  if (!entries_.empty()) SkGraphics::PurgeFontCache();
}

bool GuiFontTable::Add(const EFI_GUID& key, ByteView file) {
  sk_sp<SkTypeface> typeface = MakeTypeface(file);
  if (!typeface) return false;
  entries_.push_back({key, std::move(typeface)});
  return true;
}

// Should memory run out before it is made, it is made at a later text.
void GuiFontTable::LoadBuiltIn() {
  if (built_in_loaded_) return;
  sk_sp<SkTypeface> typeface = MakeTypeface(built_in_ ? *built_in_ : ReadBuiltInFont());
  if (!typeface) return;
  built_in_loaded_ = true;
  entries_.push_back({std::nullopt, std::move(typeface)});
}

uint8_t GuiFontTable::FaceOf(const Font& font) {
  LoadBuiltIn();
  const auto first = [this](auto wanted) {
    return static_cast<size_t>(std::find_if(entries_.begin(), entries_.end(), wanted) -
                               entries_.begin());
  };
  size_t face =
      first([&font](const GuiFontEntry& entry) { return entry.key && entry.key == font.key; });
  if (face == entries_.size()) face = first([](const GuiFontEntry& entry) { return entry.key; });
  return face < entries_.size() ? static_cast<uint8_t>(face) : 0;
}

void GuiFontTable::Configure(SkPaint& paint, uint8_t face, const Font& font) {
  paint.setTextSize(static_cast<float>(font.pixels()));
  paint.setTextEncoding(SkPaint::kGlyphID_TextEncoding);
  paint.setAntiAlias(true);
  if (face >= entries_.size()) return;
  paint.setTypeface(entries_[face].typeface);
  paint.setFakeBoldText(FakesBold(face, font));
}

// The fallback font has one weight only, and a heading may mix its letters with Latin ones.
bool GuiFontTable::FakesBold(uint8_t face, const Font& font) {
  return entries_[FaceOf(font)].typeface->isBold() && !entries_[face].typeface->isBold();
}

// Faces are only ever added, so what one gave at a size stays true.
FontMetrics GuiFontTable::GetMetrics(const Font& font) {
  LoadBuiltIn();
  if (entries_.empty()) return {};
  const uint8_t face = FaceOf(font);
  for (const MeasuredSize& measured : measured_) {
    if (measured.face == face && measured.pixels == font.pixels()) return measured.metrics;
  }
  SkPaint paint;
  Configure(paint, face, font);
  SkPaint::FontMetrics metrics;
  paint.getFontMetrics(&metrics);
  const FontMetrics rounded{SkScalarRoundToInt(-metrics.fAscent),
                            SkScalarRoundToInt(metrics.fDescent)};
  measured_.push_back({face, font.pixels(), rounded});
  return rounded;
}

std::vector<Glyph> GuiFontTable::Shape(std::u16string_view text, const Font& font) {
  constexpr char16_t kReplacement = u'?';
  std::vector<Glyph> glyphs(text.size());
  std::vector<Glyph*> missing;
  missing.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const bool pair = i + 1 < text.size() && IsSurrogate(text[i], kFirstHighSurrogate) &&
                      IsSurrogate(text[i + 1], kFirstLowSurrogate);
    const bool stray = !pair && (IsSurrogate(text[i], kFirstHighSurrogate) ||
                                 IsSurrogate(text[i], kFirstLowSurrogate));
    glyphs[i] = {.unit = stray ? kReplacement : text[i], .blank = text[i] <= u' '};
    if (text[i] != u'\n') missing.push_back(&glyphs[i]);
    if (!pair) continue;
    ++i;
    glyphs[i] = {.unit = text[i], .blank = true};
  }

  const uint8_t own = FaceOf(font);
  // Without a font there is nothing to draw.
  if (entries_.empty()) {
    for (Glyph* glyph : missing) glyph->blank = true;
    return glyphs;
  }
  Resolve(missing, own, font, /*keep_missing=*/true);
  for (size_t face = 0; face < entries_.size() && !missing.empty(); ++face) {
    if (face != own) Resolve(missing, static_cast<uint8_t>(face), font, /*keep_missing=*/false);
  }
  return glyphs;
}

// Takes from the face the glyphs that it has, and leaves the others in `missing`. With
// `keep_missing` those get the face's box for a missing glyph, until a better one is found.
void GuiFontTable::Resolve(std::vector<Glyph*>& missing, uint8_t face, const Font& font,
                           bool keep_missing) {
  if (missing.empty()) return;
  const ShapedCharacter wanted{
      .size = font.pixels(), .face = face, .fake_bold = FakesBold(face, font)};
  const auto take = [&](Glyph& glyph, const ShapedCharacter& shaped) {
    if (shaped.id == 0 && !keep_missing) return;
    glyph.id = shaped.id;
    glyph.face = face;
    glyph.advance = shaped.advance;
  };
  std::vector<Glyph*> unknown;
  for (Glyph* glyph : missing) {
    const ShapedCharacter& slot = SlotOf(CharacterIn(glyph), wanted);
    if (slot.known) {
      take(*glyph, slot);
    } else {
      unknown.push_back(glyph);
    }
  }
  const std::vector<ShapedCharacter> asked = AskFace(unknown, wanted, font);
  for (size_t i = 0; i < asked.size(); ++i) {
    SlotOf(asked[i].character, wanted) = asked[i];
    take(*unknown[i], asked[i]);
  }
  std::erase_if(missing, [](const Glyph* glyph) { return glyph->id != 0; });
}

GuiFontTable::ShapedCharacter& GuiFontTable::SlotOf(char32_t character,
                                                    const ShapedCharacter& wanted) {
  const size_t hash = (size_t{character} * 31 + wanted.face) * 31 +
                      static_cast<size_t>(wanted.size) * 2 + size_t{wanted.fake_bold};
  ShapedCharacter& slot = shaped_[hash % kShapedCharacters];
  const bool same = slot.character == character && slot.face == wanted.face &&
                    slot.size == wanted.size && slot.fake_bold == wanted.fake_bold;
  if (!same)
    slot = {.character = character,
            .size = wanted.size,
            .face = wanted.face,
            .fake_bold = wanted.fake_bold};
  return slot;
}

// What the face says of the glyphs' characters.
std::vector<GuiFontTable::ShapedCharacter> GuiFontTable::AskFace(std::span<Glyph* const> glyphs,
                                                                 const ShapedCharacter& wanted,
                                                                 const Font& font) {
  if (glyphs.empty()) return {};
  std::vector<char32_t> characters;
  characters.reserve(glyphs.size());
  for (const Glyph* glyph : glyphs) characters.push_back(CharacterIn(glyph));

  SkPaint paint;
  Configure(paint, wanted.face, font);
  std::vector<uint16_t> ids(glyphs.size());
  std::vector<float> widths(glyphs.size());
  paint.setTextEncoding(SkPaint::kUTF32_TextEncoding);
  paint.textToGlyphs(characters.data(), ElementBytes(characters).size(), ids.data());
  paint.setTextEncoding(SkPaint::kGlyphID_TextEncoding);
  paint.getTextWidths(ids.data(), ElementBytes(ids).size(), widths.data());

  std::vector<ShapedCharacter> shaped(glyphs.size(), wanted);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    shaped[i].character = characters[i];
    shaped[i].known = true;
    shaped[i].id = ids[i];
    shaped[i].advance = static_cast<int32_t>(widths[i] * (1 << Glyph::kFractionBits));
  }
  return shaped;
}

namespace {

// Where a board that keeps the fonts on a drive has them, in the order of kGuiFontFiles.
constexpr std::array<std::string_view, std::size(kGuiFontFiles)> kGuiFontFileNames = {
    "file://RegularFont.ttf", "file://BoldFont.ttf", "file://FallbackFont.ttf"};

// Empty when the file is missing, or larger than the pool can hold.
Buffer ReadWholeFile(std::string_view name) {
  const std::unique_ptr<FileStream> stream = OpenFileByName(name);
  if (!stream) return {};
  Buffer file = Buffer::Allocate(stream->size());
  if (!file || FileStreamRead(*stream, file.bytes()) != file.size()) return {};
  return file;
}

}  // namespace

void LoadGuiFonts() {
  for (size_t font = 0; font < std::size(kGuiFontFiles); ++font) {
    Buffer file;
    if (Failed(ReadFvFile(kGuiFontFiles[font], file))) {
      file = ReadWholeFile(kGuiFontFileNames[font]);
    }
    if (file) GuiFontTable::Instance().Add(kGuiFontFiles[font], file.view());
  }
}

}  // namespace orvo
