/*
 * Drives the GUI toolkit against fake firmware and reads back what lands on the fake display.
 * Input goes into the fake keyboard or pointer, and Turn then runs one pass of the application and
 * paints. Time moves only on the fake clock, which Wait advances in small steps with a turn after
 * each. The screen, application and redraw manager are singletons, so a rig works on shared state
 * that its destructor releases.
 */
#include "tests/support/gui_rig.h"

#include <bit>
#include <filesystem>
#include <fstream>

#include "embedded/BoldFont.h"
#include "embedded/DroidSans.h"
#include "embedded/FallbackFont.h"
#include "embedded/GuiPictures.h"
#include "platform/uefi/protocol.h"
#include "refboard/gui/image_resources.h"
#include "tests/support/engine.h"
#include "tests/support/png.h"
#include "toolkit/motion/animation_table.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen_buffer.h"
#include "toolkit/text/text_view.h"
#include "toolkit/widgets/frame_pictures.h"

namespace orvo::test {
namespace {

constexpr int kTurnMilliseconds = 10;

// Sets the alpha to opaque, so that the display's fourth byte has no say when colors are compared
// or saved.
Color ColorOf(Pixel pixel) { return WithAlpha(std::bit_cast<Color>(pixel), kOpaqueAlpha); }

// Text views keep drawings of their own, which a dirty mark does not drop, so these are forgotten
// too.
void MarkTreeDirty(CViewNode& view) {
  view.MarkDirty();
  if (CViewObject* owner = view.GetOwner();
      owner != nullptr && owner->IsKindOf(CTextView::kClassId)) {
    static_cast<CTextView*>(owner)->ForgetKeptDrawings();
  }
  for (CViewNode& child : view.children()) MarkTreeDirty(child);
}

}  // namespace

void ProvideGuiResources() {
  FakeVolume& volume = Firmware().volume;
  volume.AddRawFile(kGuiFontFiles[0], embedded::DroidSans());
  volume.AddRawFile(kGuiFontFiles[1], embedded::BoldFont());
  volume.AddRawFile(kGuiFontFiles[2], embedded::FallbackFont());
  volume.AddRawFile(kGuiImagePackage, embedded::GuiPictures());
  refboard::StartImageResources();
}

std::string SaveScreen(std::string_view name) {
  namespace fs = std::filesystem;
  // Found from the executable and not from the working directory: a program at
  // build/host/tests/gui gives build/host/screens.
  const fs::path folder =
      fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "screens";
  fs::create_directories(folder);
  const fs::path path = folder / (std::string(name) + ".png");

  FakeScreen& screen = Firmware().screen;
  std::vector<Color> colors(screen.pixels().size());
  std::transform(screen.pixels().begin(), screen.pixels().end(), colors.begin(), ColorOf);
  const Bytes png = EncodePng(colors, screen.width());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::ssize(png));
  return path;
}

GuiRig::GuiRig() {
  RegisterDriverStrings();
  // Skipped when the image protocol is there already, so a test can put its own resources in place
  // before it makes the rig.
  if (LocateProtocol<ImageResourceProtocol>() == nullptr) ProvideGuiResources();
  LocateProtocol<ImageResourceProtocol>()->OpenPackage(&kGuiImagePackage);
  LoadGuiFonts();
  CScreen::Instance().Open(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  CGuiApplication::Instance().SetPointerSource(pointer.protocol(),
                                               CScreenBuffer::Instance().size());
  // The cursor appears with the first move, so that it hides nothing from tests of other things.
  CRedrawManager::Instance().GetCursorView()->SetVisible(false);
}

GuiRig::~GuiRig() { ReleaseToolkit(); }

// Focus registration comes after the properties because these decide whether the control is
// selectable. The callback holds `this`, so the control must not report once the rig is gone. All
// controls bound here share one record and one list of reports.
void GuiRig::Bind(CControl& control, const Properties& properties) {
  control.BindRecord(&record);
  control.ApplyProperties(ScaleProperties(properties));
  control.SetCallback([this](BoundRecord*, ControlReport& report) { reports.push_back(report); });
  control.SetState(ControlState::kNormal);
  control.RegisterForFocus();
}

void GuiRig::Turn() {
  CGuiApplication::Instance().RunSinglePass();
  CGuiApplication::Instance().PaintNow();
}

void GuiRig::Settle() {
  constexpr int kMostTurns = 2000 / kTurnMilliseconds;
  // This turn lets waiting input start its animations before IsActive is first asked. At most 200
  // turns of 10 ms follow, so an endless animation cannot hang the test.
  Turn();
  for (int turn = 0; turn < kMostTurns && CAnimationTable::Instance().IsActive(); ++turn) {
    Wait(kTurnMilliseconds);
  }
}

// The last step is cut to what remains: 25 ms gives turns at 10, 20 and 25. Zero gives no turn.
void GuiRig::Wait(int milliseconds) {
  FakeEvents& clock = Firmware().events;
  const uint64_t end = clock.now() + Milliseconds(milliseconds);
  while (clock.now() < end) {
    clock.Advance(std::min(end - clock.now(), Milliseconds(kTurnMilliseconds)));
    Turn();
  }
}

void GuiRig::Press(const KeyData& key) {
  Firmware().keyboard.Press(key);
  Turn();
}

void GuiRig::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

// Reports the buttons that are held, so a move between a press and a release is a drag.
void GuiRig::MoveTo(Point position) {
  CRedrawManager::Instance().GetCursorView()->SetVisible(true);
  pointer_position_ = position;
  PressButton(buttons_);
}

void GuiRig::PressButton(PointerButtons button) {
  buttons_ = button;
  pointer.Report(pointer_position_, button);
  Turn();
}

void GuiRig::Click(Point position) {
  MoveTo(position);
  PressButton();
  ReleaseButton();
}

// Sends the second press as a plain press followed by a kDoubleClick report, and only then the
// release.
void GuiRig::DoubleClick(Point position) {
  Click(position);
  PressButton();
  PressButton(PointerButtons::kDoubleClick);
  ReleaseButton();
}

// From x 0 to x 100 in four moves, the stops are 25, 50, 75 and 100. The last fraction is exactly
// 1, so the drag ends on `to` whatever the count. With no moves it is a press and release at
// `from`.
void GuiRig::Drag(Point from, Point to, int moves) {
  MoveTo(from);
  PressButton();
  for (int move = 1; move <= moves; ++move) {
    Firmware().events.Advance(Milliseconds(kTurnMilliseconds));
    MoveTo(Interpolate(from, to, static_cast<double>(move) / moves));
  }
  ReleaseButton();
}

// PressButton overwrites buttons_, so the held buttons are saved and reported again after each
// notch. That also parts the notches: -3 sends three kWheelDown reports, each followed by the held
// state.
void GuiRig::Wheel(int notches) {
  const PointerButtons held = buttons_;
  for (int notch = 0; notch < std::abs(notches); ++notch) {
    PressButton(notches > 0 ? PointerButtons::kWheelUp : PointerButtons::kWheelDown);
    PressButton(held);
  }
}

Point GuiRig::CenterOf(const CViewNode& view) {
  return view.GetBounds().origin() + Point{view.GetWidth() / 2, view.GetHeight() / 2};
}

Color GuiRig::PixelAt(Point position) {
  CGuiApplication::Instance().PaintNow();
  return ColorOf(Firmware().screen.At(position.x, position.y));
}

// The area is clipped to the root view, so a rectangle that runs past it reads no pixels outside.
// Pixels are compared as opaque, so a color with a lower alpha matches none.
size_t GuiRig::CountPixels(const Rect& area, Color color) {
  CGuiApplication::Instance().PaintNow();
  const Rect seen = area.Intersection(root().GetBounds());
  size_t count = 0;
  for (int y = seen.top; y < seen.bottom; ++y) {
    for (int x = seen.left; x < seen.right; ++x)
      count += ColorOf(Firmware().screen.At(x, y)) == color;
  }
  return count;
}

std::string GuiRig::SaveScreen(std::string_view name) {
  CGuiApplication::Instance().PaintNow();
  return test::SaveScreen(name);
}

bool GuiRig::MatchesFullRepaint() {
  CGuiApplication::Instance().PaintNow();
  // The span shows the live display, so the old pixels must be copied before the repaint. Dirty
  // marks, kept frame pictures and the invalid area are all reset, because anything still cached
  // would hide a drawing fault. The comparison takes in all bytes of a pixel.
  const std::span<Pixel> display = Firmware().screen.pixels();
  const std::vector<Pixel> before(display.begin(), display.end());
  MarkTreeDirty(CScreen::Instance().GetScreenView());
  CFramePictures::Instance().Clear();
  CRedrawManager::Instance().InvalidateAll();
  CGuiApplication::Instance().PaintNow();
  return SameBytes(ElementBytes(before), ElementBytes(display));
}

std::vector<CallbackCode> GuiRig::ReportedCodes() const {
  std::vector<CallbackCode> codes;
  for (const ControlReport& report : reports) codes.push_back(report.code);
  return codes;
}

}  // namespace orvo::test
