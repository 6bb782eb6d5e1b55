/*
 * Checks how changes to views reach the screen: which rectangles are sent, how often a view draws,
 * and whether the picture built up change by change equals one painted from nothing. Most tests
 * build a few blocks under the root, change them, and read pixels, draw counts or the blits that
 * the fake screen recorded. Surfaces and direct blends are tested without views. At the end a
 * seeded random scene is changed in small steps and compared with a full repaint after each.
 */
#include <SkColorPriv.h>

#include <random>

#include "tests/host/toolkit/probe.h"
#include "toolkit/render/bitmap_surface.h"
#include "toolkit/render/box_blur.h"
#include "toolkit/render/direct_blend.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen_buffer.h"

namespace orvo::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class RedrawTest : public GuiTest {
 protected:
  // The rectangles that go to the display after the change.
  template <typename Change>
  std::vector<Rect> Presented(Change change) {
    // This turn sends what is still pending from before, so that after ClearBlts() the list holds
    // only what the change brings about.
    Turn();
    firmware.screen.ClearBlts();
    change();
    Turn();
    std::vector<Rect> rects;
    for (const FakeScreen::BltCall& blt : firmware.screen.blts()) {
      rects.push_back(Rect::Of({int(blt.x), int(blt.y)}, {int(blt.width), int(blt.height)}));
    }
    return rects;
  }
};

class Counter final : public CViewObject {
 public:
  using CViewObject::CViewObject;

  void Draw(CBitmapSurface& surface) override {
    ++draws;
    surface.canvas().drawColor(kGreen);
  }

  int draws = 0;
};

// Draws green into the part that it is given, asking only for a canvas of that part.
class Patch final : public CViewObject {
 public:
  using CViewObject::CViewObject;

  void Draw(CBitmapSurface& surface) override {
    if (area) surface.canvas(*area).drawRect(ToSkRect(*area), GreenPaint());
  }
  static SkPaint GreenPaint() {
    SkPaint paint;
    paint.setColor(kGreen);
    return paint;
  }

  std::optional<Rect> area;
};

TEST(DirtyRegionTest, RectanglesAreMergedUntilDisjointAndTooManyBecomeTheScreen) {
  DirtyRegion region({0, 0, 1000, 100});
  region.Add({50, 0, 60, 10});
  region.Add({0, 0, 10, 30});
  // This one lies below the 100 rows of the region and leaves nothing, and the next is cut at the
  // corner to {990, 90, 1000, 100}.
  region.Add({-20, 200, 5, 210});
  region.Add({990, 90, 1010, 110});
  // Its union with the second reaches the first, which it does not touch itself.
  region.Add({5, 20, 55, 30});
  EXPECT_THAT(region.rects(), UnorderedElementsAre(Rect{0, 0, 60, 30}, Rect{990, 90, 1000, 100}));

  // The squares stand 10 apart and are 5 wide, from x 100 to 475, so none merges; with the two
  // rectangles above they make 40.
  for (int i = 0; i < 38; ++i) region.Add(Rect::Of({100 + 10 * i, 0}, {5, 5}));
  EXPECT_EQ(region.rects().size(), 40);
  // The forty-first rectangle touches none of the others, as the merged one ends at y 30, and
  // turns the region into the whole screen.
  region.Add({0, 50, 1, 51});
  EXPECT_TRUE(region.IsWhole());
}

TEST_F(RedrawTest, OnlyWhatChangesInSightIsDrawnAndPresented) {
  auto& counter = MakeViewObject<Counter>(root());
  CViewNode& view = counter.GetView();
  view.SetSize({50, 50});
  view.SetBackgroundColor(kRed);
  CViewNode& other = AddBlock(root(), {100, 100, 120, 120}, kBlue);
  MoveTo({500, 500});

  EXPECT_THAT(Presented([&] { Wait(300); }), IsEmpty());
  EXPECT_THAT(Presented([&] { other.SetBackgroundColor(kBlue); }), IsEmpty());
  EXPECT_THAT(Presented([&] { other.SetBackgroundColor(kRed); }), ElementsAre(other.GetBounds()));
  EXPECT_THAT(Presented([&] {
                MoveTo({10, 20});
              }),
              UnorderedElementsAre(Rect{500, 500, 532, 532}, Rect{10, 20, 42, 52}));
  // A move and a new alpha are made from the pixels kept from the first drawing, so draws stays at
  // 1.
  view.SetX(5);
  view.SetAlpha(200);
  Turn();
  EXPECT_EQ(counter.draws, 1);

  CViewNode& cover = AddBlock(root(), {0, 0, 300, 300}, kBlue);
  // The opaque cover hides the view, so marking it dirty neither draws nor sends anything. The
  // mark is kept: when the cover has gone beneath, the view draws once more.
  EXPECT_THAT(Presented([&] { view.MarkDirty(); }), IsEmpty());
  EXPECT_FALSE(view.IsShown());
  EXPECT_EQ(counter.draws, 1);
  cover.LowerSelf();
  Turn();
  EXPECT_TRUE(view.IsShown());
  EXPECT_EQ(counter.draws, 2);

  view.SetY(-1000);
  EXPECT_EQ(view.GetSurface(), nullptr);
}

// A view that moves or grows before it is first drawn has nothing to clear where it stood; one that
// was drawn, also as the child of one that was not, leaves nothing behind.
TEST_F(RedrawTest, AViewThatWasDrawnLeavesNothingWhereItStood) {
  const Rect first{10, 10, 30, 30};
  Presented([&] {
    CViewNode& fresh = AddBlock(root(), first, kRed);
    fresh.SetPosition({100, 10});
    fresh.SetSize({30, 20});
  });
  EXPECT_EQ(CountPixels(root().GetBounds(), kRed), 30 * 20);
  EXPECT_TRUE(MatchesFullRepaint());

  CViewNode& drawn = AddBlock(root(), first, kBlue);
  EXPECT_THAT(Presented([&] {
                drawn.SetPosition({10, 60});
              }),
              UnorderedElementsAre(first, Rect{10, 60, 30, 80}));
  Presented([&] {
    CViewNode& parent = AddBlock(root(), {0, 0, 0, 0});
    // drawn keeps its position {10, 60} within the new parent and so stands at {60, 160, 80, 180}.
    // That is outside the parent's 40 by 40 and still in sight, since the parent does not clip.
    parent.AppendChild(drawn);
    parent.SetPosition({50, 100});
    parent.SetSize({40, 40});
  });
  EXPECT_EQ(CountPixels(root().GetBounds(), kBlue), 20 * 20);
  EXPECT_EQ(PixelAt({65, 165}), kBlue);
  EXPECT_TRUE(MatchesFullRepaint());
}

// A drawing that does not reach as far as the one before leaves nothing of it, and one that draws
// nothing keeps no pixels.
TEST_F(RedrawTest, AViewDrawnAgainShowsOnlyItsNewDrawing) {
  auto& patch = MakeViewObject<Patch>(root());
  patch.GetView().SetSize({50, 50});
  // The areas follow so that each change differs: a corner after the full square, the opposite
  // corner, nothing at all, and then one pixel drawn when the surface holds none.
  for (const std::optional<Rect> area : {std::optional<Rect>{{0, 0, 50, 50}},
                                         {{40, 40, 50, 50}},
                                         {{0, 0, 10, 10}},
                                         {},
                                         {{5, 5, 6, 6}}}) {
    patch.area = area;
    patch.GetView().MarkDirty();
    Turn();
    EXPECT_EQ(CountPixels(root().GetBounds(), kGreen), area ? area->width() * area->height() : 0);
    EXPECT_EQ(patch.GetView().GetSurface() != nullptr, area.has_value());
    EXPECT_TRUE(MatchesFullRepaint());
  }
}

// A page that comes back, as a tab does, is put together from what its views drew before.
TEST_F(RedrawTest, AViewShownAgainDrawsOnlyWhatChangedWhileItWasHidden) {
  CViewNode& page = AddBlock(root(), {0, 0, 200, 100});
  auto& kept = MakeViewObject<Counter>(page);
  kept.GetView().SetSize({50, 50});
  auto& changed = MakeViewObject<Counter>(page);
  changed.GetView().SetPosition({100, 0});
  changed.GetView().SetSize({50, 50});
  Turn();

  page.SetVisible(false);
  EXPECT_EQ(PixelAt({10, 10}), theme::kBlack);
  // Two changes while the page is hidden cost one drawing, made when the page is shown: draws goes
  // from 1 to 2, and the view is then 60 wide.
  changed.GetView().MarkDirty();
  changed.GetView().SetWidth(60);
  Turn();
  EXPECT_EQ(CountPixels(root().GetBounds(), kGreen), 0);
  page.SetVisible(true);
  Turn();
  EXPECT_EQ(kept.draws, 1);
  EXPECT_EQ(changed.draws, 2);
  EXPECT_EQ(CountPixels(root().GetBounds(), kGreen), 50 * 50 + 60 * 50);
}

// Views made and filled in under a hold are painted once, where they end up, and not where they
// stood for a moment. A view that was painted, one outside the branch and a snapshot above it are
// brought up to date as ever, and a branch that was painted is not held at all.
TEST_F(RedrawTest, ABranchBuiltUnderAHoldIsPaintedOnceWhereItEndsUp) {
  CViewNode& cached = AddBlock(root(), {200, 0, 400, 200}, kBlue);
  cached.SetCacheSnapshot(true);
  CViewNode& drawn = AddBlock(root(), {0, 0, 20, 20}, kRed);
  CViewNode& beside = AddBlock(root(), {0, 300, 20, 320}, kRed);
  CViewNode* leaf = nullptr;
  CViewNode* branch = nullptr;
  const std::vector<Rect> presented = Presented([&] {
    branch = &AddBlock(cached, {});
    CViewNode& taker = AddBlock(root(), {});
    const InvalidationHold once(*branch);
    const InvalidationHold also(taker);
    // For now the leaf stands at {350, 150, 360, 160} on the screen, the place that must not turn
    // up in presented.
    leaf = &AddBlock(*branch, {150, 150, 160, 160}, kGreen);
    {
      const InvalidationHold nested(*leaf);
      leaf->SetPosition({10, 10});
    }
    branch->SetPosition({20, 20});
    branch->SetSize({50, 50});
    taker.SetPosition({0, 100});
    taker.SetSize({50, 50});
    taker.AppendChild(drawn);
    drawn.SetPosition({30, 0});
    beside.SetBackgroundColor(kGreen);
  });
  EXPECT_TRUE(MatchesFullRepaint());
  // The leaf ends at 200 + 20 + 10 across and 20 + 10 down, so it covers {230, 30, 240, 40}.
  EXPECT_EQ(PixelAt({235, 35}), kGreen);
  EXPECT_EQ(PixelAt({5, 5}), theme::kBlack);
  EXPECT_EQ(PixelAt({35, 105}), kRed);
  EXPECT_EQ(PixelAt({5, 305}), kGreen);
  for (const Rect& rect : presented) EXPECT_FALSE(rect.Intersects({350, 150, 360, 160}));

  EXPECT_THAT(Presented([&] {
                const InvalidationHold none(*branch);
                leaf->SetBackgroundColor(kRed);
              }),
              ElementsAre(leaf->GetBounds()));
  EXPECT_EQ(PixelAt({235, 35}), kRed);
}

TEST_F(RedrawTest, AlphaClippingAndSnapshotsCompose) {
  CViewNode& faded = AddBlock(root(), {0, 0, 10, 10});
  faded.SetAlpha(128);
  AddBlock(faded, {0, 0, 10, 10}, theme::kWhite).SetAlpha(128);
  // White at alpha 128 of 255 gives 128 over black, and the parent's 128 brings that down to 64,
  // or 0x40.
  EXPECT_EQ(PixelAt({5, 5}), 0xFF404040);
  // In a faded parent even an opaque view lets changes beneath it show.
  AddBlock(faded, {0, 0, 10, 10}, kBlue);
  const Color before = PixelAt({5, 5});
  // The first child lies beneath the blue block. Were that block taken as a full cover by its own
  // alpha alone, this change would be passed over.
  faded.GetFirstChild()->SetBackgroundColor(kRed);
  EXPECT_NE(PixelAt({5, 5}), before);

  CViewNode& outer = AddBlock(root(), {100, 50, 200, 150}, kBlue);
  CViewNode& inner = AddBlock(outer, {80, 10, 150, 40});
  // On the screen the leaf spans {190, 70, 240, 80}, and outer clips it at x 200, which leaves 10
  // by 10, the 100 pixels counted below.
  CViewNode& leaf = AddBlock(inner, {10, 10, 60, 20}, kRed);
  outer.SetClipChildren(true);
  for (const bool cached : {false, true}) {
    outer.SetCacheSnapshot(cached);
    inner.SetCacheSnapshot(cached);
    for (const Color color : {kGreen, kRed}) {
      leaf.SetBackgroundColor(color);
      EXPECT_EQ(CountPixels(root().GetBounds(), color), 100);
      EXPECT_EQ(PixelAt({190, 70}), color);
    }
  }
}

TEST_F(RedrawTest, RotationTurnsTheChildrenAndLeavesNothingBehind) {
  CViewNode& arm = AddBlock(root(), {200, 200, 300, 210});
  AddBlock(arm, {0, 0, 100, 10}, kRed);
  Turn();
  arm.SetRotation(90);
  // The arm turns clockwise about its top left corner: the point {90, 5} in it goes to {-5, 90},
  // which is {195, 290} on the screen.
  EXPECT_EQ(PixelAt({195, 290}), kRed);
  // Painted slanting up and to the left, the arm must be cleared when the angle goes back to 0.
  // Just its 100 by 10 pixels may then differ from black.
  arm.SetRotation(225);
  Turn();
  arm.SetRotation(0);
  EXPECT_EQ(CountPixels(root().GetBounds(), theme::kBlack), 1024 * 768 - 1000);
}

// Changes apart from each other are painted together in one walk through the views, as if each were
// painted alone: under a cover, over the ground beside it, in a snapshot, and under a turned view,
// which paints into each of them on its own.
TEST_F(RedrawTest, AreasApartArePaintedTogetherAsEachAlone) {
  AddBlock(root(), root().GetBounds(), theme::kWhite);
  CViewNode& cover = AddBlock(root(), {0, 0, 300, 300}, kBlue);
  CViewNode& covered = AddBlock(cover, {10, 10, 50, 50}, kRed);
  CViewNode& beside = AddBlock(root(), {400, 0, 450, 50});
  CViewNode& kept = AddBlock(root(), {500, 100, 700, 300}, kBlue);
  CViewNode& in_kept = AddBlock(kept, {20, 20, 60, 60}, kRed);
  kept.SetClipChildren(true);
  kept.SetCacheSnapshot(true);
  CViewNode& stage = AddBlock(root(), {100, 340, 400, 470}, kBlue);
  CViewNode& left = AddBlock(stage, {50, 10, 150, 120});
  CViewNode& right = AddBlock(stage, {150, 10, 250, 120});
  CViewNode& arm = AddBlock(root(), {300, 400, 400, 410});
  AddBlock(arm, {0, 0, 100, 10}, kRed);
  arm.SetRotation(180);  // Across both halves of the stage.
  Turn();
  for (const Color color : {kGreen, kRed}) {
    covered.SetBackgroundColor(color);
    in_kept.SetBackgroundColor(color);
    for (CViewNode* view : {&beside, &left, &right}) {
      // At alpha 128 what is beneath shows through, so an area painted twice, or without its
      // ground, would come out in another colour.
      view->SetBackgroundColor(WithAlpha(color, 128));
    }
    EXPECT_TRUE(MatchesFullRepaint());
  }
}

TEST_F(RedrawTest, ColourMatrixScaleAndLockedPixels) {
  CViewNode& swapped = AddBlock(root(), {0, 0, 10, 10}, kRed);
  // Four rows of five, for red, green, blue and alpha: green takes the old red, alpha stays, and
  // the rest become 0, so red turns green.
  swapped.SetColorMatrix({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
  swapped.SetUseColorMatrix(true);
  EXPECT_EQ(PixelAt({5, 5}), kGreen);

  CViewNode& halved = AddBlock(root(), {100, 0, 140, 40});
  const std::vector<Color> blue(40 * 40, kBlue);
  halved.SetImageFromMemory(ElementBytes(blue), kGuiFontFiles[0]);
  halved.SetShowImage(true);
  halved.SetScale(0.5);
  EXPECT_EQ(CountPixels(halved.GetBounds(), kBlue), 20 * 20);

  CViewNode& locked = AddBlock(root(), {200, 0, 204, 4});
  locked.LockPixels()[5] = kRed;
  EXPECT_EQ(PixelAt({201, 1}), kRed);
}

TEST_F(RedrawTest, ABackdropBlursWhatIsBeneathUntilItGoes) {
  std::vector<uint32_t> column(21, 0);
  // One pixel with red 42 and green 21 at the top of a column of 21. The blur takes the mean of 21
  // pixels, 10 to each side: at index 10 the pixel counts once and gives 2 and 1, at index 9, by
  // the edge, twice and gives 4 and 2, and at index 11 not at all. Alpha comes out opaque.
  column[0] = 0x002A1500;
  BoxBlur(column, {1, 21});
  EXPECT_THAT(std::span(column).subspan(9, 3), ElementsAre(0xFF040200, 0xFF020100, 0xFF000000));

  CViewNode& block = AddBlock(root(), {100, 100, 200, 200}, theme::kWhite);
  CViewNode& dialog = AddBlock(root(), {500, 500, 520, 520}, kRed);
  dialog.SetBackdropBlur(true);
  // The block begins at x 100, so what shows at x 95 is its blur. The dialog is far away: the
  // backdrop reaches well beyond what lies under the dialog itself.
  EXPECT_NE(PixelAt({95, 150}), theme::kBlack);
  EXPECT_EQ(PixelAt({500, 500}), kRed);
  block.SetX(110);
  EXPECT_TRUE(MatchesFullRepaint());
  root().RemoveChild(dialog);
  // The block stands at x 110 now. Five pixels beside it the ground is black again once the dialog
  // and its blur have gone.
  EXPECT_EQ(PixelAt({105, 150}), theme::kBlack);
}

TEST_F(RedrawTest, ACapturedScreenIsPutBack) {
  CViewNode& block = AddBlock(root(), {1000, 700, 1024, 768}, kRed);
  Turn();
  CScreenBuffer::Instance().Capture();
  block.SetBackgroundColor(kBlue);
  Turn();
  // Puts back the red pixels of the capture, though the view itself is blue by now.
  CScreenBuffer::Instance().Present();
  EXPECT_EQ(CountPixels(root().GetBounds(), kRed), 24 * 68);
}

// Changes a random tree of blocks, pictures, texts and framed controls in every way there is.
class RandomScene {
 public:
  // The seed settles the walk, so the seed and step that a failure prints lead to the same scene
  // when the same build runs again.
  RandomScene(GuiRig& rig, unsigned seed) : rig_(rig), random_(seed) {}

  void Step() {
    // A removed view takes those beneath it along, and their weak references turn null. They go
    // first, since AnyView() follows whichever it picks.
    std::erase(views_, nullptr);
    // Until there are 25 views each step adds one, and the steps after a removal fill the gap
    // before anything else changes.
    if (views_.size() < 25) return AddView();
    CViewNode& view = AnyView();
    const std::function<void()> changes[] = {
        [&] { view.SetPosition(AnyRect().origin()); },
        [&] { view.SetX(view.GetX() + Below(21) - 10); },
        [&] { view.SetSize(AnyRect().size()); },
        [&] { view.SetVisible(Below(3) != 0); },
        [&] { view.RaiseSelf(); },
        [&] { view.LowerSelf(); },
        [&] { view.GetParent()->RemoveChild(view); },
        [&] { view.SetAlpha(Below(2) != 0 ? kOpaqueAlpha : Below(256)); },
        [&] { view.SetBackgroundColor(AnyColor()); },
        [&] { view.SetForegroundColor(AnyColor()); },
        [&] { view.SetClipChildren(Below(2) != 0); },
        [&] { view.SetShadow(Below(2) != 0); },
        [&] { view.SetCacheSnapshot(Below(4) == 0); },
        [&] { view.SetShowImage(Below(2) != 0); },
        [&] { CGuiApplication::Instance().SetFocus(view); },
        [&] { rig_.MoveTo(AnyRect().origin()); },
        [&] { Reparent(view, AnyView()); },
    };
    changes[Below(std::size(changes))]();
  }

  int Below(size_t limit) { return static_cast<int>(random_() % limit); }

 private:
  CViewNode& AnyView() { return *views_[Below(views_.size())]; }
  // From -30 to 109 across and -30 to 79 down, up to 129 by 99 in size: on a screen of 160 by 120,
  // views can stick out on all sides, and some are empty.
  Rect AnyRect() { return Rect::Of({Below(140) - 30, Below(110) - 30}, {Below(130), Below(100)}); }
  Color AnyColor() {
    const Color colors[] = {kNoColor, WithAlpha(random_(), kOpaqueAlpha), Color(random_())};
    return colors[Below(std::size(colors))];
  }

  // A view put into itself or into one of its own descendants would close a ring, so such picks do
  // nothing.
  static void Reparent(CViewNode& view, CViewNode& parent) {
    if (&view != &parent && !parent.IsDescendantOf(view)) parent.AppendChild(view);
  }

  CViewNode& MakeView(CViewNode& parent) {
    const int kind = Below(3);
    if (kind == 0) return CViewNode::Create(parent);
    if (kind == 1) {
      const Properties framed{property::kSelectable(true), property::kFill(true),
                              property::kBorder(true)};
      return rig_.Add<CResponsiveControl>(parent, framed).GetView();
    }
    auto& text = MakeViewObject<CTextView>(parent);
    text.SetText(u"Some words that wrap");
    return text.GetView();
  }

  void AddView() {
    CViewNode& view = MakeView(views_.empty() || Below(2) == 0 ? rig_.root() : AnyView());
    view.SetPosition(AnyRect().origin());
    view.SetSize(Below(4) == 0 ? theme::kCursorSize : AnyRect().size());
    view.SetBackgroundColor(AnyColor());
    view.SetImageById(Image::kActiveCursor);
    views_.emplace_back(&view);
  }

  GuiRig& rig_;
  std::mt19937 random_;
  std::vector<WeakRef<CViewNode>> views_;
};

// Pictures that several surfaces show, such as the frames of boxes that look alike.
TEST_F(FirmwareTest, AnAdoptedPictureIsNeitherDrawnOnNorErased) {
  constexpr Size kSize{4, 3};
  SkBitmap picture = AllocateBitmap(kSize);
  picture.eraseColor(kGreen);
  const SkAutoLockPixels lock(picture);
  const auto green = [](std::span<const uint32_t> pixels) {
    return std::count(pixels.begin(), pixels.end(), SkPreMultiplyColor(kGreen));
  };
  const auto picture_pixels = [&] {
    return std::span(picture.getAddr32(0, 0), picture.getSize() / sizeof(uint32_t));
  };

  CBitmapSurface surface(kSize);
  EXPECT_FALSE(surface.Adopt(AllocateBitmap({4, 4})));
  ASSERT_TRUE(surface.Adopt(picture));
  EXPECT_FALSE(surface.Adopt(picture));
  SkPaint clear;
  clear.setXfermodeMode(SkXfermode::kClear_Mode);
  // Clearing one pixel makes the surface draw on a copy of its own: 11 of its 12 pixels stay
  // green, and the picture keeps all 12.
  surface.canvas({0, 0, 1, 1}).drawRect(SkRect::MakeWH(1, 1), clear);
  EXPECT_EQ(green(surface.LockPixels()), 11);
  EXPECT_EQ(green(picture_pixels()), 12);

  surface.Clear();
  ASSERT_TRUE(surface.Adopt(picture));
  surface.Clear();
  EXPECT_EQ(green(picture_pixels()), 12);
  surface.canvas().drawColor(kGreen);
  EXPECT_FALSE(surface.Adopt(picture));

  CBitmapSurface scaled(kSize);
  scaled.BeginDrawing(2);
  EXPECT_FALSE(scaled.Adopt(picture));

  // A drawing that was shared stays as it is, and comes back where it was drawn.
  CBitmapSurface drawn({8, 8});
  // Just the 4 by 2 pixels asked for are shared, with their place {2, 3}. Such a picture needs a
  // surface at least 6 wide, which is why 8 by 8 takes it and 5 by 8 does not.
  drawn.canvas({2, 3, 6, 5}).drawColor(kGreen);
  const SurfacePicture shared = drawn.Share();
  drawn.Clear();
  drawn.canvas().drawColor(kRed);
  const SkAutoLockPixels lock_shared(shared.pixels);
  EXPECT_EQ(green({shared.pixels.getAddr32(0, 0), 8}), 8);
  EXPECT_EQ(shared.at, (Point{2, 3}));
  EXPECT_TRUE(CBitmapSurface({8, 8}).Adopt(shared));
  EXPECT_FALSE(CBitmapSurface({5, 8}).Adopt(shared));
  EXPECT_TRUE(CBitmapSurface({1, 1}).Share().pixels.isNull());
}

// The blends that go straight to the pixels, against source-over pixel by pixel: on grounds and
// drawings with runs of alike pixels, transparent ones and rows of odd lengths.
TEST_F(FirmwareTest, DirectBlendsMixEachPixelAsSourceOver) {
  constexpr Size kSize{9, 4};
  // An inner part of the 9 by 4 pixels, 7 wide and 3 high. All pixels are compared, so a blend
  // that runs over its edge shows too.
  constexpr Rect kArea{1, 1, 8, 4};
  constexpr int kPixels = kSize.width * kSize.height;
  std::mt19937 random(7);
  const auto fill = [&](SkBitmap& bitmap, std::initializer_list<uint32_t> colors) {
    const SkAutoLockPixels lock(bitmap);
    uint32_t* pixels = bitmap.getAddr32(0, 0);
    for (int i = 0; i < kPixels; ++i) {
      pixels[i] = SkPreMultiplyColor(colors.begin()[random() % colors.size()]);
    }
  };
  const auto expected = [&](const SkBitmap& ground, auto source_at) {
    std::vector<uint32_t> pixels(ground.getAddr32(0, 0), ground.getAddr32(0, 0) + kPixels);
    for (int y = kArea.top; y < kArea.bottom; ++y) {
      for (int x = kArea.left; x < kArea.right; ++x) {
        uint32_t& pixel = pixels[y * kSize.width + x];
        pixel = SkPMSrcOver(source_at(x, y), pixel);
      }
    }
    return pixels;
  };
  const auto pixels = [](const SkBitmap& bitmap) {
    return std::vector<uint32_t>(bitmap.getAddr32(0, 0), bitmap.getAddr32(0, 0) + kPixels);
  };
  SkBitmap drawing = AllocateBitmap(kSize);
  // Three picks in five are transparent, which makes runs of them likely. The ground likewise has
  // two picks in three of one colour.
  fill(drawing, {0, 0, 0, 0x80FF0000, 0xFF00FF00});
  const SkAutoLockPixels lock_drawing(drawing);
  for (int round = 0; round < 20; ++round) {
    SkBitmap ground = AllocateBitmap(kSize);
    fill(ground, {0xFF0B0F14, 0xFF141B23, 0xFF0B0F14});
    const SkAutoLockPixels lock(ground);
    SkCanvas canvas(ground);
    const Color color = round % 2 == 0 ? 0x2E1CECFE : 0xFF1CECFE;
    std::vector<uint32_t> want =
        expected(ground, [&](int, int) { return SkPreMultiplyColor(color); });
    ASSERT_TRUE(BlendColor(canvas, kArea, color));
    EXPECT_EQ(pixels(ground), want) << round;

    // The drawing goes over what BlendColor() left, which on odd rounds is one flat colour in
    // kArea. SkAlpha255To256() makes the 128 into 129, to be taken of 256.
    const uint8_t alpha = round % 3 == 0 ? kOpaqueAlpha : 0x80;
    want = expected(ground, [&](int x, int y) {
      const uint32_t in = *drawing.getAddr32(x, y);
      return alpha == kOpaqueAlpha ? in : SkAlphaMulQ(in, SkAlpha255To256(alpha));
    });
    ASSERT_TRUE(BlendBitmap(canvas, drawing, {}, kArea, alpha));
    EXPECT_EQ(pixels(ground), want) << round;
  }
}

TEST_F(FirmwareTest, TheScreenDrawnStepByStepEqualsAFullRepaint) {
  firmware.screen.SetModes({{160, 120}}, 0);
  for (unsigned seed = 1; seed <= 4; ++seed) {
    GuiRig rig;
    RandomScene scene(rig, seed);
    for (int step = 0; step < 1000; ++step) {
      // One to three changes go into each comparison, so that several also meet in one repaint.
      for (int changes = 1 + scene.Below(3); changes > 0; --changes) scene.Step();
      ASSERT_TRUE(rig.MatchesFullRepaint()) << "seed " << seed << ", step " << step;
    }
  }
}

}  // namespace
}  // namespace orvo::test
