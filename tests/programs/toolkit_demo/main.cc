// Runs the demonstration page twice over, or with the argument "measure" logs what its frames cost.
// With "read" and paths of the file layer, it logs what each of them holds.
#include "core/strings/text_tools.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/time_stamp.h"
#include "tests/programs/common/arguments.h"
#include "tests/programs/common/gui_session.h"
#include "tests/programs/toolkit_demo/page.h"
#include "toolkit/application/application.h"
#include "toolkit/files/file_stream.h"
#include "toolkit/render/redraw_manager.h"
#include "toolkit/render/screen.h"

namespace orvo {
namespace test {
namespace {

using Graphics = EFI_GRAPHICS_OUTPUT_PROTOCOL;

// Stands before the display, and counts what is sent to it.
struct CountingDisplay {
  Graphics front;
  Graphics* real;
  size_t pixels = 0;
};

EFI_STATUS EFIAPI CountedBlt(Graphics* self, Pixel* buffer,
                             EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t from_x,
                             size_t from_y, size_t to_x, size_t to_y, size_t width, size_t height,
                             size_t row_bytes) {
  auto& display = *reinterpret_cast<CountingDisplay*>(self);
  display.pixels += width * height;
  return display.real->Blt(display.real, buffer, operation, from_x, from_y, to_x, to_y, width,
                           height, row_bytes);
}

void OpenPage(Graphics& graphics) {
  OpenToolkit(graphics);
  CGuiApplication& application = CGuiApplication::Instance();
  MakeViewObject<DemoPage>(CScreen::Instance().GetView());
  application.FocusFirst();
  application.PaintNow();
}

// Logs the fastest of some runs, and the pixels that it sent to the display.
template <typename Work>
void Measure(std::string_view name, CountingDisplay& display, int runs, Work work) {
  uint64_t fastest = UINT64_MAX;
  for (int run = 0; run < runs; ++run) {
    display.pixels = 0;
    const uint64_t start = ReadTimeStampCounter();
    work(run);
    CGuiApplication::Instance().PaintNow();
    fastest = std::min(fastest, ReadTimeStampCounter() - start);
  }
  DebugPrint("demo: %a: %ld us, %ld pixels\n", name, fastest * 1'000'000 / GetTscFrequency(),
             display.pixels);
}

void MeasureFrames(CountingDisplay& display) {
  constexpr int kRuns = 30;
  Measure("first page", display, 1, [&display](int) { OpenPage(display.front); });
  CGuiApplication& application = CGuiApplication::Instance();
  CRedrawManager& redraw = CRedrawManager::Instance();
  Measure("idle", display, kRuns, [&application](int) {
    for (int turn = 0; turn < 100; ++turn) application.RunSinglePass();
  });
  Measure("cursor", display, kRuns, [&redraw](int run) {
    redraw.GetCursorView()->SetPosition({60 + run % 2 * 400, 200});
  });
  Measure("focus", display, kRuns, [&application](int run) {
    application.DispatchKey({.scan_code = run % 2 == 0 ? SCAN_DOWN : SCAN_UP});
  });
  Measure("repaint", display, kRuns, [&redraw](int) { redraw.InvalidateAll(); });
  Measure("redraw", display, kRuns, [&redraw](int) {
    redraw.GetScreenView()->DropSurfaces();
    redraw.InvalidateAll();
  });
}

void ReadFiles(std::span<const std::u16string_view> names) {
  for (const std::u16string_view wide_name : names) {
    const std::string name = UnicodeToAsciiString(wide_name);
    const std::unique_ptr<FileStream> stream = OpenFileByName(name);
    const std::unique_ptr<FileObject> file =
        stream ? std::move(stream->file) : OpenFileByPath(name);
    uint32_t head = 0;
    size_t count = 0;
    if (file && !Failed(ReadFileObject(*file, WritableBytesOf(head), count))) {
      DebugPrint("demo: %a: %ld bytes, %08x\n", name, file->size, __builtin_bswap32(head));
    } else {
      DebugPrint("demo: %a: nothing\n", name);
    }
  }
}

void Run(std::span<const std::u16string_view> words) {
  if (!words.empty() && words[0] == u"read") return ReadFiles(words.subspan(1));
  Graphics* graphics = LocateProtocol<Graphics>();
  SetDesignMode(*graphics);
  CountingDisplay display{{.Blt = CountedBlt, .Mode = graphics->Mode}, graphics};
  if (!words.empty()) return MeasureFrames(display);
  for (int session = 1; session <= 2; ++session) {
    OpenPage(display.front);
    DebugPrint("demo: session %d\n", session);
    CGuiApplication::Instance().Run();
    ReleaseToolkit();
  }
}

}  // namespace
}  // namespace test

EFI_STATUS ImageMain() {
  const std::u16string arguments = test::ProgramArguments();
  test::Run(SplitList<char16_t>(arguments, u' '));
  return EFI_SUCCESS;
}

}  // namespace orvo
