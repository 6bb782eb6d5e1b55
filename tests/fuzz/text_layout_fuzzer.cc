// Any text in any box: the lines follow each other without a gap, and every index lies in the text.
#include "core/strings/text_tools.h"
#include "tests/fuzz/check.h"
#include "tests/support/fake_firmware.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/text/text_view.h"

namespace orvo::test {
namespace {

// Each line must begin where the one before it says the next begins. Characters between end and
// next belong to no line's visible part, yet still count as covered. Only multi-line text must be
// covered to its end; a single line may leave a rest, and a box without lines passes.
void CheckLines(const TextBox& box, bool multi_line, int x) {
  size_t reached = 0;
  for (size_t i = 0; i < box.lines().size(); ++i) {
    const TextLine& line = box.lines()[i];
    Check(line.start == reached && line.start <= line.end && line.end <= line.next);
    for (const size_t index :
         {box.NearestCharIndex(i, x), box.CharIndexAtX(KeyAction::kDown, i, x)}) {
      Check(line.start <= index && index <= line.end);
    }
    reached = line.next;
  }
  Check(!multi_line || box.lines().empty() || reached == box.GetDisplayedText().size());
}

void Fuzz(ByteView input) {
  FakeFirmware firmware;
  const Ref<CViewNode> root = CViewNode::CreateRoot();
  auto& text = MakeViewObject<CTextView>(*root);
  CViewNode& view = text.GetView();
  ByteReader in(input);
  // One byte feeds six settings. For 0xB4, bit 2 turns multi-line on, bits 4 and 5 give a
  // horizontal alignment of 3, and bits 6 and 7 a vertical one of 2.
  const uint8_t flags = in.U8();
  const auto flag = [flags](int bit) { return (flags >> bit & 1) != 0; };
  view.SetSize({in.U8(), in.U8()});
  view.SetAutoHeight(flag(0));
  view.SetShadow(flag(1));
  text.SetMultiLine(flag(2));
  text.SetWordBreak(flag(3));
  text.SetHorizontalAlignment(static_cast<Alignment>(flags >> 4 & 3));
  text.SetVerticalPlacement(static_cast<Alignment>(flags >> 6));
  text.SetTextSize(in.U8() % 32);
  text.SetInsets({in.U8() % 16, 0});
  text.SetCaret(in.U8());
  std::u16string source;
  while (source.size() < 200 && in.ok()) source += static_cast<char16_t>(in.U16());
  text.SetText(source);

  Check(text.GetTextBox().GetDisplayedText() == StripColorCodes(source));
  // The flags serve again as the x coordinate, 0 to 255, so x can lie beyond the box's width.
  CheckLines(text.GetTextBox(), flag(2), flags);
  CBitmapSurface surface(view.GetSize());
  text.Draw(surface);
}

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvo::test::Fuzz({data, size});
  return 0;
}
