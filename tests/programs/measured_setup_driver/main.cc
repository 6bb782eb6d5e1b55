// The setup driver with a stopwatch on its keyboard and its screen, and a long form to try it on.
// For each key it logs the time until the next is asked for, the pixels that were sent in it, how
// much of that time went into painting and, within it, into sending to the screen, and how many
// strings were read from the database in how long.
// Four keys are its own: R has the page drawn anew, M logs the memory in use, I what was sent since
// the key before and what the turns at rest did more than a second after it, and F from then on
// each turn of the loop that sends something.

#include "core/engine/entry.h"
#include "core/strings/hii_protocols.h"
#include "forms/conditions/conditions.h"
#include "forms/forms_engine.h"
#include "platform/protocols/post_end.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/runtime/time_stamp.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "resources/hook_table.h"
#include "setup_app/session/seams.h"
#include "tests/programs/common/free_memory.h"
#include "tests/programs/measured_setup_driver/long.forms.h"
#include "toolkit/application/application.h"
#include "toolkit/application/gui_host.h"
#include "toolkit/base/clock.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

// Registered after the redraw manager, so each is called when its pass is over.
class PaintWatch final : public GuiEventHandler {
 public:
  void OnEvent(GuiEvent event) override;
};

// Stands in front of the setup's own host while a setup runs, to count what its turns at rest do.
class RestWatch final : public GuiHost {
 public:
  // The host that stands when no setup runs, which is never wrapped: a setup puts it back as it
  // ends.
  void Start() { absent_ = &Host(); }
  void WrapSetupHost();

  void ShowRequestedPage() override { setup_->ShowRequestedPage(); }
  void ApplyPackageNotifications() override { setup_->ApplyPackageNotifications(); }
  void WorkWhileIdle() override;
  bool IsPointInEmbeddedWindow(Point screen) override {
    return setup_->IsPointInEmbeddedWindow(screen);
  }
  void ShowEmbeddedWindow(EmbeddedInputMode mode) override { setup_->ShowEmbeddedWindow(mode); }
  void CloseEmbeddedWindow() override { setup_->CloseEmbeddedWindow(); }
  bool IsEmbeddedWindowPressed() override { return setup_->IsEmbeddedWindowPressed(); }
  void WarnOfInvalidRange(BoundRecord* record) override { setup_->WarnOfInvalidRange(record); }
  void WarnOfTooManyLines() override { setup_->WarnOfTooManyLines(); }
  bool TakesPasswordText(const BoundRecord& record) override {
    return setup_->TakesPasswordText(record);
  }
  void SetEditInputFlags(EditInputFlags flags) override { setup_->SetEditInputFlags(flags); }

 private:
  GuiHost* absent_ = nullptr;
  GuiHost* setup_ = nullptr;
};

struct Stopwatch {
  decltype(KeyCodeProtocol::ReadKey) read_key = nullptr;
  decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt) blt = nullptr;
  std::optional<uint64_t> key_time;
  bool draining = false;
  size_t pixels = 0;
  size_t largest = 0;

  bool logs_frames = false;
  uint64_t turn_time = 0;
  size_t turn_largest = 0;

  PaintWatch paint_watch;
  bool paint_watched = false;
  std::optional<uint64_t> layout_done;  // In this turn.
  uint64_t paint_ticks = 0;
  uint64_t blt_ticks = 0;

  decltype(EFI_HII_STRING_PROTOCOL::GetString) get_string = nullptr;
  size_t strings = 0;
  uint64_t string_ticks = 0;

  RestWatch rest_watch;
  uint64_t last_key_time = 0;
  size_t late_rest_strings = 0;  // Read in turns at rest, more than a second after the last key.
  uint64_t late_rest_conditions = 0;
};

ModuleState<Stopwatch> g_watch;

void PaintWatch::OnEvent(GuiEvent event) {
  Stopwatch& watch = *g_watch;
  const uint64_t now = ReadTimeStampCounter();
  if (event == GuiEvent::kLayout) {
    watch.layout_done = now;
  } else if (const std::optional<uint64_t> start = std::exchange(watch.layout_done, std::nullopt)) {
    watch.paint_ticks += now - *start;
  }
}

void WatchPaints(Stopwatch& watch) {
  if (std::exchange(watch.paint_watched, true)) return;
  CGuiApplication& application = CGuiApplication::Instance();
  application.RegisterEventHandler(watch.paint_watch, GuiEvent::kLayout);
  application.RegisterEventHandler(watch.paint_watch, GuiEvent::kPaint);
}

EFI_STATUS EFIAPI Blt(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, Pixel* buffer,
                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
                      size_t x, size_t y, size_t width, size_t height, size_t row_bytes) {
  g_watch->pixels += width * height;
  g_watch->largest = std::max(g_watch->largest, width * height);
  g_watch->turn_largest = std::max(g_watch->turn_largest, width * height);
  const uint64_t start = ReadTimeStampCounter();
  const EFI_STATUS status =
      g_watch->blt(self, buffer, operation, source_x, source_y, x, y, width, height, row_bytes);
  g_watch->blt_ticks += ReadTimeStampCounter() - start;
  return status;
}

EFI_STATUS EFIAPI GetString(EFI_HII_STRING_PROTOCOL* self, const char* language,
                            EFI_HII_HANDLE package, EFI_STRING_ID id, char16_t* text, size_t* size,
                            EFI_FONT_INFO** font) {
  const uint64_t start = ReadTimeStampCounter();
  const EFI_STATUS status = g_watch->get_string(self, language, package, id, text, size, font);
  g_watch->string_ticks += ReadTimeStampCounter() - start;
  ++g_watch->strings;
  return status;
}

uint64_t Microseconds(uint64_t ticks) { return ticks * 1'000'000 / GetTscFrequency(); }

uint64_t MicrosecondsSince(uint64_t time_stamp) {
  return Microseconds(ReadTimeStampCounter() - time_stamp);
}

void RestWatch::WrapSetupHost() {
  if (&Host() == this || &Host() == absent_) return;
  setup_ = &Host();
  Seam<GuiHost>::Connect(*this);
}

void RestWatch::WorkWhileIdle() {
  constexpr uint64_t kSettlingMicroseconds = 1'000'000;
  Stopwatch& watch = *g_watch;
  const size_t strings = watch.strings;
  const uint64_t conditions = ConditionsEvaluatedSoFar();
  setup_->WorkWhileIdle();
  if (MicrosecondsSince(watch.last_key_time) <= kSettlingMicroseconds) return;
  watch.late_rest_strings += watch.strings - strings;
  watch.late_rest_conditions += ConditionsEvaluatedSoFar() - conditions;
}

size_t HiiDatabaseSize() {
  size_t size = 0;
  Hii().database->ExportPackageLists(Hii().database, nullptr, &size, nullptr);
  return size;
}

void RunOwnKey(char16_t key) {
  if (key == u'R') {
    CRedrawManager::Instance().GetScreenView()->DropSurfaces();
    CRedrawManager::Instance().InvalidateAll();
  } else if (key == u'M') {
    DebugPrint("watch: free %ld, HII %ld\n", test::FreeMemory(), HiiDatabaseSize());
  } else if (key == u'I') {
    DebugPrint("watch: idle %ld, largest %ld, late at rest %ld strings, %ld conditions\n",
               g_watch->pixels, g_watch->largest, g_watch->late_rest_strings,
               g_watch->late_rest_conditions);
  } else if (key == u'F') {
    g_watch->logs_frames = true;
  }
}

void EndTurn(Stopwatch& watch) {
  if (watch.logs_frames && watch.turn_largest != 0) {
    DebugPrint("frame: %ld us, largest %ld\n", MicrosecondsSince(watch.turn_time),
               watch.turn_largest);
  }
  watch.turn_largest = 0;
  watch.turn_time = ReadTimeStampCounter();
  watch.layout_done.reset();
}

EFI_STATUS EFIAPI ReadKey(KeyCodeProtocol* self, KeyData* key) {
  Stopwatch& watch = *g_watch;
  WatchPaints(watch);
  watch.rest_watch.WrapSetupHost();
  if (watch.key_time && !watch.draining) {
    const uint64_t time = MicrosecondsSince(*std::exchange(watch.key_time, std::nullopt));
    DebugPrint(
        "watch: %ld us, %ld pixels, painting %ld us, sending %ld us, %ld strings in %ld us\n", time,
        watch.pixels, Microseconds(watch.paint_ticks), Microseconds(watch.blt_ticks), watch.strings,
        Microseconds(watch.string_ticks));
    watch.pixels = watch.largest = 0;
  }
  EndTurn(watch);
  const EFI_STATUS status = watch.read_key(self, key);
  if (Failed(status) || key->IsPartial()) {
    watch.draining = false;
  } else if (std::exchange(watch.draining, true)) {
    DebugPrint("watch: key lost\n");
  } else {
    RunOwnKey(key->character);
    watch.pixels = watch.largest = 0;
    watch.paint_ticks = watch.blt_ticks = 0;
    watch.strings = watch.string_ticks = 0;
    watch.late_rest_strings = watch.late_rest_conditions = 0;
    watch.key_time = watch.last_key_time = ReadTimeStampCounter();
  }
  return status;
}

void EFIAPI StartWatching(EFI_EVENT, void*) {
  if (g_watch->read_key != nullptr) return;
  auto* keyboard = HandleProtocol<KeyCodeProtocol>(System().ConsoleInHandle);
  g_watch->read_key = std::exchange(keyboard->ReadKey, ReadKey);
  g_watch->blt = std::exchange(LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>()->Blt, Blt);
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  g_watch->get_string = std::exchange(strings->GetString, GetString);
}

ModuleState<Event> g_entered;

}  // namespace

EFI_STATUS ImageMain() {
  BindHookTable(HookTable());
  ConnectFormsEngine();
  ConnectGraphicalSetup();
  g_watch->rest_watch.Start();
  g_entered->WatchProtocol(SETUP_ENTER_GUID, StartWatching, nullptr);
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  EFI_HII_HANDLE forms = nullptr;
  database->NewPackageList(database, test::long_forms::kPackageList, nullptr, &forms);
  return SetupEngineEntry();
}

}  // namespace orvo
