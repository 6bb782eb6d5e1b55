// The input of the text-mode controls: keys, clicks and the ticks of a timer, one at a time.
#pragma once

#include <atomic>
#include <optional>
#include <variant>

#include "core/input/key_actions.h"
#include "platform/protocols/post_screen.h"
#include "platform/uefi/event.h"

namespace orvo {

// Tenths of a second since the last such action.
struct Ticks {
  uint32_t count = 0;
};

class ActionData {
 public:
  ActionData() = default;
  explicit ActionData(const KeyData& key) : input_(key) {}
  explicit ActionData(Ticks ticks) : input_(ticks) {}
  explicit ActionData(const PointerRecord& click) : input_(click) {}

  bool pending() const { return !std::holds_alternative<std::monostate>(input_); }

  // Null for an action of another kind.
  const KeyData* key() const { return std::get_if<KeyData>(&input_); }
  const Ticks* ticks() const { return std::get_if<Ticks>(&input_); }
  const PointerRecord* click() const { return std::get_if<PointerRecord>(&input_); }

  // What the key or the click means, by the board's hooks.
  KeyAction Meaning() const;

  void ClearAction() { input_ = {}; }

 private:
  std::variant<std::monostate, KeyData, Ticks, PointerRecord> input_;
};

// Its timer runs for as long as it lives.
class ActionReader {
 public:
  ActionReader();
  ActionReader(const ActionReader&) = delete;
  ActionReader& operator=(const ActionReader&) = delete;

  // Keeps an action that is still pending; else takes the ticks so far, or waits 50 ms for a key.
  // EFI_UNSUPPORTED when there was nothing.
  EFI_STATUS GetAction();
  void ClearAction() { action_.ClearAction(); }

  ActionData& action() { return action_; }

 private:
  static void EFIAPI CountTick(EFI_EVENT, void* reader);

  ActionData action_;
  std::atomic<uint32_t> pending_ticks_ = 0;
  Event timer_;
};

// The text-mode application lends its reader to the dialogs, and takes it back with null.
void SetGlobalActionReader(ActionReader* reader);

// The global reader, or without one a reader for as long as this lives.
class BorrowedReader {
 public:
  BorrowedReader();

  ActionReader& operator*() { return *reader_; }

 private:
  std::optional<ActionReader> own_;
  ActionReader* reader_;
};

// Whether the key is the one that a dialog looks out for. A pattern of all zeros is no key.
bool MatchesKey(const KeyData& key, const DialogKey& pattern);

constexpr DialogKey AsDialogKey(const KeyData& key) {
  return {key.scan_code, key.character, key.shift_state};
}

}  // namespace orvo
