// The embedded component's window, with the reference board's on-screen keyboard in it.

#include "setup_app/embedded/embedded_window.h"
#include "platform/uefi/protocol.h"
#include "refboard/gui/key_caps.h"
#include "refboard/gui/screen_keyboard.h"
#include "setup_app/embedded/window_picture.h"
#include "setup_app/tree/session_state.h"
#include "tests/support/setup_test.h"

namespace orvo::test {
namespace {

class EmbeddedWindowTest : public SetupTest {
 protected:
  static EmbeddedComponentProtocol& component() {
    return *LocateProtocol<EmbeddedComponentProtocol>();
  }

  // GetOrigin takes the pointer for the vertical coordinate before the one for the horizontal, so
  // y goes in ahead of x. Asking again after a drag tells where the window has gone.
  static Point Origin() {
    uint32_t x = 0;
    uint32_t y = 0;
    component().GetOrigin(&component(), 0, &y, &x);
    return {static_cast<int>(x), static_cast<int>(y)};
  }
};

TEST_F(EmbeddedWindowTest, ItOpensWithAClickCanBeDraggedAndGoesWithTheFocus) {
  refboard::StartScreenKeyboard();
  EnterSetup();
  OpenForm(u"Boot", {u"Boot Configuration"});
  ClickText(u"10");
  ASSERT_TRUE(component().active);

  const Point origin = Origin();
  // The column at offset 0 does not count as inside the window, while a point one pixel in from
  // both sides does.
  EXPECT_FALSE(IsPointInEmbeddedWindow(origin + Point{0, 5}));
  EXPECT_TRUE(IsPointInEmbeddedWindow(origin + Point{1, 1}));
  // The drag crosses the keys, which must not take the pointer.
  Drag(origin + Point{40, -10}, origin + Point{-260, -110});
  // The pointer went from (40, -10) to (-260, -110), which is (-300, -100) in all, and the window
  // has to have moved by exactly that much.
  EXPECT_EQ(Origin(), (origin + Point{-300, -100}));
  EXPECT_TRUE(component().active);
  EXPECT_TRUE(MatchesFullRepaint());

  // Moving the focus off the field closes the window, and the spot that was inside it must then
  // stop counting as inside.
  Press(SCAN_DOWN);
  EXPECT_FALSE(component().active);
  EXPECT_FALSE(IsPointInEmbeddedWindow(Origin() + Point{1, 1}));

  ClickText(u"10");
  Press(SCAN_F10);
  EXPECT_FALSE(component().active);
  Press(u'\r');
  EXPECT_TRUE(WasReset());
}

TEST_F(EmbeddedWindowTest, ADialogHidesItUntilThePageIsBack) {
  refboard::StartScreenKeyboard();
  EnterSetup();
  OpenForm(u"Boot", {u"Boot Configuration"});
  ClickText(u"10");
  ASSERT_TRUE(component().active);
  // Two backspaces wipe out the 10 in the field. The new value is out of range, so the warning
  // hides the keyboard, which has to return once the warning is answered.
  Type(u"\b\b99999");
  Press(u'\r');
  ASSERT_TRUE(Shows(u"Invalid Input Range"));
  EXPECT_FALSE(component().active);
  Press(u'\r');
  EXPECT_FALSE(Shows(u"Invalid Input Range"));
  EXPECT_TRUE(component().active);
  EXPECT_TRUE(MatchesFullRepaint());
  SaveScreen("keyboard_after_warning");

  // A value that is taken closes it, as the field is done with.
  Type(u"12");
  Press(u'\r');
  EXPECT_FALSE(component().active);
}

TEST_F(EmbeddedWindowTest, ItComesBackOnlyWithTheFieldThatHadIt) {
  refboard::StartScreenKeyboard();
  EnterSetup();
  OpenForm(u"Tools");
  GoTo(u"Asset Tag");
  Click(*focus());
  ASSERT_TRUE(component().active);
  Press(SCAN_F9);
  EXPECT_FALSE(component().active);
  // Leaving the search puts the focus back on the asset tag, and the keyboard that was open for
  // that field opens again without a click.
  Press(SCAN_ESC);
  EXPECT_TRUE(component().active);

  // The search's own field takes it over, and is done with it once the query is entered.
  Press(SCAN_F9);
  Click(*focus());
  ASSERT_TRUE(component().active);
  Type(u"fast boot\r");
  EXPECT_FALSE(component().active);
  Press(SCAN_DOWN);
  Choose(u"Fast Boot");
  Press(SCAN_ESC);
  Settle();
  // Advanced mode is back, as it was after the first search, but that alone must not reopen the
  // keyboard.
  EXPECT_TRUE(IsAdvancedModeShown());
  EXPECT_FALSE(component().active);
  SaveScreen("keyboard_after_search");
}

TEST_F(EmbeddedWindowTest, TheKeyboardHasEveryCharacterThatAPasswordMayHold) {
  std::u16string keys;
  for (const refboard::KeyCap& key : refboard::KeyLayout::For(ComponentMode::kText).keys) {
    keys += {key.plain, key.shifted};
  }
  // Printable ASCII runs from the space to the tilde. The cast makes a failure print the
  // character's code.
  for (char16_t c = u' '; c <= u'~'; ++c) EXPECT_NE(keys.find(c), keys.npos) << int{c};
}

TEST_F(EmbeddedWindowTest, TransfersAreClippedToThePicture) {
  WindowPicture picture;
  ASSERT_TRUE(picture.Place(Rect::Of({10, 20}, {2, 2})));
  std::vector<Pixel> pixels(16);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i].Blue = static_cast<uint8_t>(i);

  // The picture covers columns 10 and 11 of rows 20 and 21. A 4 by 4 block put at (9, 19)
  // therefore leaves its pixels 5, 6, 9 and 10 there, and the next transfer puts pixel 3 * 4 + 3 =
  // 15 over the 10.
  picture.WriteWindowRect({pixels.data(), 0, 0, 4, 4, 0}, 9, 19);
  picture.WriteWindowRect({pixels.data(), 3, 3, 1, 1, 4 * sizeof(Pixel)}, 11, 21);
  // Left edge plus width wraps around here, so clipping by a plain sum would go wrong. Neither
  // this block nor the next, which starts just right of the picture, may change a pixel.
  picture.WriteWindowRect({pixels.data(), 0, 0, SIZE_MAX, SIZE_MAX, 0}, SIZE_MAX - 1, 20);
  picture.WriteWindowRect({pixels.data(), 0, 0, 4, 4, 0}, 12, 0);

  std::vector<Pixel> read(6);
  // Three columns are read from a picture of two, so the third value of both rows stays 0.
  picture.ReadWindowRect({read.data(), 0, 0, 3, 2, 0}, 10, 20);
  std::vector<int> blues;
  for (const Pixel pixel : read) blues.push_back(pixel.Blue);
  EXPECT_THAT(blues, testing::ElementsAre(5, 6, 0, 9, 15, 0));
}

}  // namespace
}  // namespace orvo::test
