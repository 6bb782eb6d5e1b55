// Leaves each page of the gallery in build/host/screens, to be looked at.
#include "tests/gallery/gallery.h"

#include "tests/support/gui_test.h"

namespace orvo::test {
namespace {

using GalleryTest = GuiTest;

TEST_F(GalleryTest, EveryPageIsDrawnAsAFullRepaintWouldDrawIt) {
  auto& gallery = MakeViewObject<Gallery>(root());
  gallery.ShowPage(0);
  for (const GalleryPage& page : GalleryPages()) {
    Wait(500);
    SaveScreen("gallery_" + std::string(page.name));
    for (int step = 0; step < 20; ++step) {
      MoveTo({40 + 50 * step, 100 + 30 * step});
      Press(u'\t');
    }
    EXPECT_TRUE(MatchesFullRepaint()) << page.name;
    Press(SCAN_F2);
  }
}

}  // namespace
}  // namespace orvo::test
