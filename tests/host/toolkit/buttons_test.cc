/*
 * Drives buttons, switches, split buttons and image buttons through key presses, clicks and
 * pointer moves, then checks the committed values, the reported callback codes, and the pictures,
 * colours and sizes of the views. A test adds its control under root() and works on it step by
 * step, so focus and hover left by one step are where the next begins, and reordering the steps
 * changes what is shown. Reading the commits with TakeCommits() also takes them away.
 */
#include "tests/host/toolkit/editors.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/image_button.h"
#include "toolkit/widgets/selectable_item.h"
#include "toolkit/widgets/split_button.h"
#include "toolkit/widgets/toggle_switch.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ButtonTest = EditorTest;

constexpr Point kNowhere{900, 700};

// Compares the pixel storage, not the contents: a view matches when it shows the very picture held
// in the cache. One that holds the right image but hides it does not match.
bool Shows(const CViewNode& view, Image image) {
  return view.GetShowImage() &&
         view.GetImage().pixelRef() == CImageCache::Instance().GetById(image).pixelRef();
}

template <typename Control>
class ActivationTest : public EditorTest {};
using Activatable = testing::Types<CButton, CToggleSwitch, CImageButton, CSelectableItem>;
TYPED_TEST_SUITE(ActivationTest, Activatable);

TYPED_TEST(ActivationTest, ByEnterAndClickOnlyWhileEnabledAndTheHandlerMayDestroyIt) {
  auto& control = this->template AddEditor<TypeParam>(ValueKind::kBoolean, 0, {}, {Sized{96, 28}});
  // One Enter and one click, so an enabled control gives two commits. Taking them leaves none
  // behind, so the 0 after disabling counts fresh ones.
  const auto use = [this] {
    this->Press(u'\r');
    this->Click({30, 30});
    return this->TakeCommits().size();
  };
  EXPECT_EQ(use(), 2U);
  control.SetState(ControlState::kDisabled);
  EXPECT_EQ(use(), 0U);

  control.SetState(ControlState::kNormal);
  const WeakRef<CControl> alive = &control;
  control.SetCallback([this, &control](BoundRecord*, ControlReport& report) {
    // This runs inside Activate() and destroys the control under it, so Activate() must not touch
    // the control once the callback returns. The control reference is dead afterwards here too,
    // hence the weak one.
    if (report.code == CallbackCode::kActivated) this->root().RemoveChild(control.GetView());
  });
  control.Activate();
  EXPECT_FALSE(alive);
}

TEST_F(ButtonTest, ReportsFocusAndHoverInOrder) {
  using enum CallbackCode;
  auto& button = Add<CButton>(root(), {property::kReportHover(true)});
  CViewNode& other = AddOther();
  CGuiApplication::Instance().SetFocus(other);
  Click(button.GetView());
  CGuiApplication::Instance().SetFocus(other);
  EXPECT_THAT(ReportedCodes(), ElementsAre(kPointerEntered, kFocusGained, kPointerLeft, kActivated,
                                           kPointerLeft, kFocusLost));
}

TEST_F(ButtonTest, ATabActivatesOnFocusAndNotAgainOnTheClick) {
  auto& tab = Add<CButton>(root(), {property::kActivateOnFocus(true)});
  // Focus starts elsewhere, so that the click has to bring it. Focus and click could each activate
  // the tab, and a single report shows that they do not both do so.
  CGuiApplication::Instance().SetFocus(AddOther());
  Click(tab.GetView());
  EXPECT_THAT(ReportedCodes(), ElementsAre(CallbackCode::kActivated));
}

TEST_F(ButtonTest, FitsItsTitleAndIcon) {
  auto& button =
      Add<CButton>(root(), {property::kHeight(40), property::kFitTitle(true),
                            property::kIconSize(24), property::kIcon.normal(Image::kPump),
                            property::kIconPlacement(IconPlacement::kLeft)});
  button.SetLabel(u"Fans");
  const CViewNode& title = button.GetTextView().GetView();
  // The 9 is 2 before the icon, 3 between icon and title and 4 after the title. The icon is
  // centred at (40 - 24) / 2 = 8, and the title starts at 2 + 24 + 3 = 29.
  EXPECT_EQ(button.GetView().GetWidth(), 24 + title.GetWidth() + 9);
  EXPECT_EQ(button.GetIconView().GetPosition(), (Point{2, 8}));
  EXPECT_EQ(title.GetAbsX(), 29);

  button.ApplyProperties(Properties{property::kIconPlacement(IconPlacement::kRight)});
  EXPECT_EQ(button.GetIconView().GetX(), title.GetWidth() + 5);

  // The given width wins over the fitted one, and the icon is centred in it at (100 - 24) / 2 =
  // 38. The height now follows icon and title instead of the 40.
  button.ApplyProperties(
      Properties{property::kIconPlacement(IconPlacement::kAbove), property::kButtonWidth(100)});
  EXPECT_EQ(button.GetView().GetSize(), (Size{100, 24 + title.GetHeight()}));
  EXPECT_EQ(button.GetIconView().GetPosition(), (Point{38, 0}));

  button.SetValueKind(ValueKind::kString);
  button.SetDisplayValue(u"");
  EXPECT_EQ(button.GetTextView().GetText(), u"");
}

TEST_F(ButtonTest, AWrappedTitleMakesItHigher) {
  auto& button = Add<CButton>(root(), {Sized{100, 30}, property::kAutoHeight(true)});
  button.SetLabel(u"Optimierte Standardwerte laden");
  EXPECT_GT(button.GetTextView().GetTextBox().CountLines(), 2);
  EXPECT_EQ(button.GetView().GetSize(),
            (Size{100, button.GetTextView().GetView().GetHeight() + 4}));
}

TEST_F(ButtonTest, ItsOwnLooksReplaceTheThemes) {
  auto& button =
      Add<CButton>(root(), {Box{20, 20, 100, 30}, property::kBackground.focused(theme::kAccent),
                            property::kBackground.disabled(theme::kPanel),
                            property::kImage.hover(Image::kPump)});
  const CViewNode& view = button.GetView();
  EXPECT_FALSE(view.GetBorder());
  MoveTo(CenterOf(view));
  EXPECT_TRUE(Shows(button.GetContentView(), Image::kPump));
  // No picture is given for the normal look, so leaving hides the hover picture.
  MoveTo(kNowhere);
  EXPECT_FALSE(button.GetContentView().GetShowImage());

  CGuiApplication::Instance().SetFocus(button.GetView());
  EXPECT_EQ(view.GetBackgroundColor(), theme::kAccent);
  CGuiApplication::Instance().SetFocus(AddOther());
  EXPECT_EQ(view.GetBackgroundColor(), kNoColor);
  button.GetView().SetMarked(true);
  button.SyncViewState();
  EXPECT_EQ(view.GetBackgroundColor(), 0x141CECFEU);
  // Dimming takes the disabled look, whose background is the panel colour given above.
  button.SetDimmed(true);
  EXPECT_EQ(view.GetBackgroundColor(), theme::kPanel);
}

// What the first switch needs can be readied ahead, a piece at a time: then it waits for nothing.
TEST_F(ButtonTest, ASwitchReadiedAheadReadsAndDecodesNothingWhenItIsMade) {
  // The bound of 100 turns a preparation that never ends into a failed check below instead of a
  // hang.
  int pieces = 0;
  while (PrepareSwitchesAhead() && pieces < 100) ++pieces;
  EXPECT_GT(pieces, 2);
  EXPECT_LT(pieces, 100);
  EXPECT_FALSE(PrepareSwitchesAhead());
  for (const Image picture : {Image::kToggleOn, Image::kToggleOffFocused, Image::kToggleOnHover}) {
    EXPECT_FALSE(CImageCache::Instance().Preload(picture));
  }
  const size_t strings = firmware.faults.calls(Service::kGetString);
  AddEditor<CToggleSwitch>(ValueKind::kBoolean, 1, {}, {Sized{96, 28}});
  EXPECT_EQ(firmware.faults.calls(Service::kGetString), strings);
}

TEST_F(ButtonTest, ASwitchAsksForTheOtherValueAndShowsWhatItIsGiven) {
  auto& toggle = AddEditor<CToggleSwitch>(ValueKind::kBoolean, 1);
  Click({30, 30});
  EXPECT_THAT(TakeCommits(), IsEmpty());
  // The first click misses the part that reacts and this one hits it. The switch is on, so it asks
  // for 0, but it goes on showing an "on" picture until it is given another value.
  Click({100, 30});
  EXPECT_THAT(TakeCommits(), ElementsAre(0));
  EXPECT_TRUE(Shows(toggle.GetContentView(), Image::kToggleOnFocused));

  // It is hovered and focused, and has pictures for neither.
  toggle.ApplyProperties(Properties{property::kOnImage.normal(Image::kFastFan0),
                                    property::kOffImage.normal(Image::kFanStopped)});
  toggle.SetDisplayValue(0);
  EXPECT_TRUE(Shows(toggle.GetContentView(), Image::kFanStopped));
  Press(u'\r');
  EXPECT_THAT(TakeCommits(), ElementsAre(1));
}

TEST_F(ButtonTest, ASplitButtonHasTwoTargets) {
  auto& button = AddEditor<CSplitButton>(ValueKind::kString, u"Entry");
  const Point right_end{button.GetView().GetBounds().right - 10, CenterOf(button.GetView()).y};
  // Six actions give four commits, so at least two of them commit nothing. The committed value, 0
  // or 3, tells the two targets apart.
  const auto use = [&] {
    Press(u'\r');
    Click(button.GetView());
    Click(right_end);
    DoubleClick(CenterOf(button.GetView()));
    Press(SCAN_DELETE);
    Press(SCAN_F4);
    return TakeCommits();
  };
  EXPECT_THAT(use(), ElementsAre(0, 3, 0, 3));

  const CViewNode& target = *button.GetLabelView().GetLastChild();
  EXPECT_TRUE(Shows(target, Image::kRemoveMark));
  // The double click left the pointer on the middle of the button, where the plain mark shows.
  // Over the right end the mark changes, and off the button it goes.
  MoveTo(right_end);
  EXPECT_TRUE(Shows(target, Image::kRemoveMarkHover));
  MoveTo(kNowhere);
  EXPECT_FALSE(target.GetShowImage());

  button.SetState(ControlState::kDisabled);
  EXPECT_THAT(use(), IsEmpty());
}

TEST_F(ButtonTest, AnImageButtonLaysItsFocusOverTheSecondPicture) {
  constexpr PerLook<Image> kImages{.normal = Image::kFastFan0,
                                   .focused = Image::kFastFan1,
                                   .hover = Image::kFastFan2,
                                   .hover_focused = Image::kFastFan3};
  auto& button =
      AddEditor<CImageButton>({}, {}, {}, {Sized{40, 40}, Looks(property::kImage, kImages)});
  EXPECT_TRUE(Shows(button.GetPictureView(), kImages.focused));
  button.SetTwoLayers(true);
  // With two layers the hover picture lies below and the focused one on top, although nothing is
  // hovered yet. Once the pointer is there, the hover_focused picture takes the place of both.
  EXPECT_TRUE(Shows(button.GetPictureView(), kImages.hover));
  EXPECT_TRUE(Shows(button.GetOverlayView(), kImages.focused));
  MoveTo({30, 30});
  EXPECT_TRUE(Shows(button.GetPictureView(), kImages.hover_focused));
  EXPECT_FALSE(button.GetOverlayView().GetShowImage());
  button.SetTwoLayers(false);
  // Still hovered and focused, but dimming goes before both, and the normal picture stands in as
  // no disabled one is given.
  button.SetDimmed(true);
  EXPECT_TRUE(Shows(button.GetPictureView(), kImages.normal));
}

}  // namespace
}  // namespace orvo::test
