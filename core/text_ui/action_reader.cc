#include "core/text_ui/action_reader.h"

#include "core/input/key_reader.h"
#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

constexpr uint64_t kTickPeriod = Milliseconds(100);

ModuleState<ActionReader*> g_reader;

}  // namespace

KeyAction ActionData::Meaning() const {
  if (key() != nullptr) return HookMapKeyAction(*key());
  return click() != nullptr ? HookMapMouseAction(*click()) : KeyAction::kNone;
}

ActionReader::ActionReader() {
  CreateTimerEvent(timer_, CountTick, this, TimerPeriodic, kTickPeriod);
}

void EFIAPI ActionReader::CountTick(EFI_EVENT, void* reader) {
  ++static_cast<ActionReader*>(reader)->pending_ticks_;
}

EFI_STATUS ActionReader::GetAction() {
  if (action_.pending()) return EFI_SUCCESS;
  if (const uint32_t count = pending_ticks_.exchange(0); count != 0) {
    action_ = ActionData(Ticks{count});
    return EFI_SUCCESS;
  }
  KeyData key;
  if (Failed(ReadKeyWithTimeout(key))) return EFI_UNSUPPORTED;
  action_ = ActionData(key);
  return EFI_SUCCESS;
}

void SetGlobalActionReader(ActionReader* reader) { *g_reader = reader; }

BorrowedReader::BorrowedReader() : reader_(*g_reader != nullptr ? *g_reader : &own_.emplace()) {}

bool MatchesKey(const KeyData& key, const DialogKey& pattern) {
  return pattern != DialogKey{} && key.scan_code == pattern.scan_code &&
         key.character == pattern.character &&
         MatchShiftState(key.shift_state, pattern.shift_state);
}

}  // namespace orvo
