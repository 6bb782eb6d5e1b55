// The setup driver with a console in place of the graphical setup. Entering setup raises the hooks
// that the graphical setup does; then each key runs one of the board's operations, logs what it
// gave as "NAME = VALUE", and ends with "console: ready". Q leaves setup.
#include "board/fans/fan_control.h"
#include "board/services/board_service.h"
#include "board/services/setup_services.h"
#include "board/services/update_capsule.h"
#include "core/boot/commit.h"
#include "core/defaults/defaults_caches.h"
#include "core/engine/engine_state.h"
#include "core/engine/entry.h"
#include "core/hooks/hooks.h"
#include "core/seams/forms_engine.h"
#include "core/seams/graphical_setup.h"
#include "core/strings/config_hex.h"
#include "forms/actions/setup_actions.h"
#include "forms/forms_engine.h"
#include "platform/protocols/security_state.h"
#include "platform/protocols/tuning_variable.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/console.h"
#include "platform/uefi/hob.h"
#include "resources/hook_table.h"

namespace orvo {
namespace {

constexpr EFI_STRING_ID kReadoutPrompts[] = {1981, 1987, 1993, 2027, 2029, 2033, 1913, 1950};
constexpr FanCurve kManualCurve = {{0, 30, 50, 60, 75}, {51, 100, 200, 210, 255}};

// The log is ASCII, a line at a time.
std::u16string Printable(std::u16string_view text) {
  std::u16string printable;
  for (const char16_t c : text) {
    // The text "45°C" with a line break behind it becomes "45 deg C^", so each text stays on one
    // line of the log.
    if (c == u'°') printable += u" deg ";
    if (c != u'°') printable += c < u' ' ? u'^' : c;
  }
  return printable;
}

void LogTexts() {
  // Relies on kPump being the highest item. Numbers without a text are left out of the log.
  for (int32_t item = 0; item <= static_cast<int32_t>(BoardItemId::kPump); ++item) {
    const auto shown = kBoardService.GetBoardItemText(BoardItemId{item});
    if (shown) DebugPrint("item %d = %s\n", item, Printable(shown->text));
  }
  for (size_t slot = 0; slot < kBoardService.DimmSlotCount; ++slot) {
    DebugPrint("dimm %d = %s\n", slot, Printable(kBoardService.GetDimmItemText(slot)));
  }
  for (size_t port = 0; port < kBoardService.StoragePortCount; ++port) {
    DebugPrint("port %d = %s\n", port, Printable(kBoardService.GetStoragePortItem(port)));
  }
  for (const EFI_STRING_ID prompt : kReadoutPrompts) {
    const std::optional<ReadoutType> last = kBoardService.FindDramReadoutItem(prompt);
    if (!last) continue;
    std::u16string text = kBoardService.FormatDramReadout(prompt, *last);
    // A prompt whose last readout is channel B has one for channel A too, which goes in front:
    // values 15 and 16 are logged as "15|16".
    if (last == ReadoutType::kChannelB) {
      text.insert(0, kBoardService.FormatDramReadout(prompt, ReadoutType::kChannelA) + u"|");
    }
    DebugPrint("readout %d = %s\n", prompt, text);
  }
}

// Runs after each key but q, so a test sees at once what an operation changed. The tuning
// variable's buffer and the memory profile must be there by then.
void LogState() {
  const auto* tuning = FindVariableBuffer<TuningVariable>(kTuningVariable);
  DebugPrint("mode = %d, saving %d, boost %d\n", kBoardService.GetPerformanceMode()->mode,
             tuning->power_saving, tuning->performance_boost);
  DebugPrint("minimum duty = %d\n", LiveFanConfig(FanItem::kCpu).MinimumDuty);
  DebugPrint("memory profile = %s\n", MemoryProfile()->name);
  DebugPrint("key stores = %s\n", BufferToConfigHex(FindVariableBuffer(kSecureVarPresent)));
  DebugPrint("hand-off = mode %X, update of %d bytes\n", GetBootMode(), FindUpdateCapsule().size());
}

void Run(char16_t key) {
  switch (key) {
    case u'0' ... u'2':
      // The digit is the mode's number, so the key '2' gives the enumerator with the value 2.
      return kBoardService.SetPerformanceMode(static_cast<PerformanceMode>(key - u'0'));
    case u'h':
      // Flips the flag directly in the variable's buffer, so the call after it is needed to have
      // the performance mode checked against the new value.
      FindVariableBuffer<TuningVariable>(kTuningVariable)->performance_boost ^= 1;
      return CheckPerformanceModeOverride();
    case u'm':
      ApplyFanControlMode(FanItem::kCpu, FanDrive::kPwm);
      return SetFanProfile(FanItem::kCpu, FanProfile::kManual, kManualCurve, FanDrive::kPwm, false);
    case u'f':
      return SetFanProfile(FanItem::kCpu, FanProfile::kFullSpeed, {}, FanDrive::kPwm, false);
    case u'o':
      RequestFanOptimization();
      return LoadFanConfig();
    case u'p':
      MemoryProfile()->SetProfile(0);
      return;
    case u's':
      CommitChangedVariables();
      return;
    case u'u':
      DiscardChanges(nullptr);
      return;
    case u'd':
      return LocateSetupServices()->RequestLoadDefaults();
    case u'r':
      return CallHook(HOOK_BEFORE_RESET);
    // Every key without a case of its own lands here, and so does a special key such as an arrow,
    // whose character is 0.
    default:
      return LogTexts();
  }
}

char16_t NextKey() {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input = System().ConIn;
  EFI_INPUT_KEY key = {};
  size_t index = 0;
  // Reads before it waits, so a key that is already queued is taken at once. A wake-up that brings
  // no key fails the read again and leads back to the wait.
  while (Failed(input->ReadKeyStroke(input, &key)))
    Boot().WaitForEvent(1, &input->WaitForKey, &index);
  return key.UnicodeChar;
}

class Console : public GraphicalSetup {
 public:
  // The forms, boot orders and standard defaults are loaded between the first hook and the two
  // later ones, so handlers of the later hooks can count on them.
  EFI_STATUS EnterGraphicalSetup() override {
    CallHook(HOOK_BEFORE_SETUP);
    Forms().ParseAllForms();
    LoadDefaultBootOrders();
    LoadVariableCache(&Caches().standard_defaults);
    CallHook(HOOK_SETUP_PAGES_INIT);
    CallHook(HOOK_SETUP_ENTERED);
    InitBoardFeatures();
    CheckPerformanceModeOverride();
    for (;;) {
      // Printed before each key is read, first on entering setup and then after the log of the key
      // before, so a test knows when it can send the next one.
      DebugPrint("console: ready\n");
      const char16_t key = NextKey();
      // Only the small letter leaves; a capital Q logs the texts like any other key. Nothing is
      // saved or discarded on the way out.
      if (key == u'q') return EFI_SUCCESS;
      Run(key);
      LogState();
    }
  }
};

ModuleState<Console> g_console;

}  // namespace

EFI_STATUS ImageMain() {
  // The hooks, the forms engine and the console are connected first, because the engine's entry
  // runs setup itself and reaches them through these connections.
  BindHookTable(HookTable());
  ConnectFormsEngine();
  Seam<GraphicalSetup>::Connect(*g_console);
  return SetupEngineEntry();
}

}  // namespace orvo
