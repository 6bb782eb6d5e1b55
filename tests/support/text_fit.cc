/*
 * Walks a tree of views and lists the texts that cannot be read whole. Inspect() goes down each
 * page and carries along the layer and the rectangle in sight, which clipping views make smaller.
 * It has FaultOf() judge each shown text by its full lines, and keeps the parts of them in sight.
 * Once all texts are gathered, FindTextFaults() compares them in pairs for overlaps.
 */
#include "tests/support/text_fit.h"

#include "tests/support/text.h"
#include "toolkit/text/text_view.h"
#include "toolkit/widgets/drop_down_list.h"

namespace orvo::test {
namespace {

struct PlacedText {
  const CViewNode* layer;  // Its page or open list, which may well cover another.
  std::string text;
  std::vector<Rect> lines;  // On the screen, as far as they are in sight.
};

// Of a script that breaks its lines between words only.
bool IsLetter(char16_t unit) {
  // The last range is U+00C0 to U+04FF, which takes in accented Latin, Greek and Cyrillic. Chinese
  // and Japanese lie beyond it, so a break between two of their characters is no fault.
  return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z') ||
         (unit >= u'À' && unit <= u'ӿ');
}

// From the baseline up to the height of a capital.
Rect CellsOf(CTextView& text, size_t index) {
  const TextBox& box = text.GetTextBox();
  const TextLine& line = box.lines()[index];
  // A font of 20 pixels gives 15: the cells begin that far above the pen and end at the baseline.
  const int height = text.GetFont().pixels() * 3 / 4;
  return Rect::Of(text.GetView().GetBounds().origin() + line.pen - Point{0, height},
                  {box.WidthTo(index, line.end), height});
}

bool IsWithinWidthOf(const CViewNode& view, const Rect& cells) {
  return cells.left >= view.GetBounds().left && cells.right <= view.GetBounds().right;
}

// Empty when there is none.
std::string FaultOf(CTextView& text) {
  const CViewNode& view = text.GetView();
  const TextBox& box = text.GetTextBox();
  const std::u16string_view shown = box.GetDisplayedText();
  // The last line's `next` is where a further line would begin. Short of the end, some of the text
  // was not laid out.
  if (box.lines().empty() || box.lines().back().next < shown.size()) return "cut off";
  for (int index = 0; index < box.CountLines(); ++index) {
    const size_t next = box.lines()[index].next;
    const Rect cells = CellsOf(text, index);
    if (cells.width() == 0) continue;
    if (!view.GetBounds().Contains(cells)) return "cut off";
    // "Set" and "up" on two lines is a fault, as letters stand on both sides of the break. After
    // "Fast " it is none, since a space comes before it.
    if (next < shown.size() && IsLetter(shown[next - 1]) && IsLetter(shown[next])) {
      return "broken within a word";
    }
    for (const CViewNode* above = view.GetParent(); above != nullptr; above = above->GetParent()) {
      // Views without an owner are passed over. Only the sides count, since a row may scroll out
      // above or below.
      if (above->GetOwner() != nullptr && !IsWithinWidthOf(*above, cells)) return "sticks out";
    }
  }
  return "";
}

void Inspect(CViewNode& view, const CViewNode* layer, Rect sight, std::vector<PlacedText>& texts,
             std::vector<std::string>& faults) {
  if (!view.GetVisible()) return;
  // An open list becomes a layer of its own, so what it covers on the page is no overlap.
  if (OwnerAs<CDropDownList>(&view) != nullptr) layer = &view;
  auto* text = OwnerAs<CTextView>(&view);
  if (text != nullptr && !text->GetText().empty() && view.IsShown()) {
    PlacedText& placed = texts.emplace_back();
    placed.layer = layer;
    placed.text = ToUtf8(text->GetTextBox().GetDisplayedText());
    for (int line = 0; line < text->GetTextBox().CountLines(); ++line) {
      placed.lines.push_back(CellsOf(*text, line).Intersection(sight));
    }
    const std::string fault = FaultOf(*text);
    if (!fault.empty()) faults.push_back(fault + ": " + placed.text);
  }
  // This narrows the sight for the children only, after the view's own text was handled. The
  // parameter is a copy, so siblings keep the wider one.
  if (view.GetClipChildren()) sight = sight.Intersection(view.GetBounds());
  for (CViewNode& child : view.children()) Inspect(child, layer, sight, texts, faults);
}

bool Overlap(const PlacedText& one, const PlacedText& other) {
  if (one.layer != other.layer) return false;
  for (const Rect& line : one.lines) {
    for (const Rect& other_line : other.lines) {
      if (line.Intersects(other_line)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> FindTextFaults(CViewNode& view) {
  std::vector<std::string> faults;
  std::vector<PlacedText> texts;
  for (CViewNode& page : view.children()) Inspect(page, &page, view.GetBounds(), texts, faults);
  for (size_t one = 0; one < texts.size(); ++one) {
    // Each pair is met once, and the text found earlier is named first.
    for (size_t other = 0; other < one; ++other) {
      if (!Overlap(texts[one], texts[other])) continue;
      faults.push_back("overlap: " + texts[other].text + " / " + texts[one].text);
    }
  }
  return faults;
}

}  // namespace orvo::test
