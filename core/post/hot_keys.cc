#include "core/post/hot_keys.h"

#include <vector>

#include "core/input/key_actions.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/global_variables.h"
#include "platform/uefi/load_option.h"

namespace orvo {
namespace {

constexpr uint32_t EFI_BOOT_OPTION_SUPPORT_KEY = 0x1;

struct BootHotKeyRecord {
  uint16_t scan_code = SCAN_NULL;
  char16_t character = 0;
  uint32_t shift_pattern = 0;
  uint16_t option = 0;
};

struct HotKeyList {
  std::vector<BootHotKeyRecord> records;
  // The Key#### variables are read when a key is first matched: most boots see no key before the
  // end of POST reads them again with the load options.
  bool due = false;
};

ModuleState<HotKeyList> g_hot_keys;
ModuleState<HotKeyRequest> g_request;

uint32_t ShiftPatternOf(const KeyOption& head) {
  return EFI_SHIFT_STATE_VALID | (head.shift ? kEitherShift : 0) |
         (head.control ? kEitherControl : 0) | (head.alt ? kEitherAlt : 0) |
         (head.logo ? kEitherLogo : 0) | (head.menu ? EFI_MENU_KEY_PRESSED : 0) |
         (head.system_request ? EFI_SYS_REQ_PRESSED : 0);
}

// 0 for an option that does not exist.
uint32_t CrcOfBootOption(uint16_t number) {
  const std::u16string name = NumberedVariableName(u"Boot", number);
  const Buffer option = ReadVariableAlloc({name.c_str(), EFI_GLOBAL_VARIABLE});
  uint32_t crc = 0;
  if (option) Boot().CalculateCrc32(option.data(), option.size(), &crc);
  return crc;
}

void AnnounceHotKeySupport() {
  uint32_t attributes = kVolatileRuntime;
  const uint32_t support = ReadVariable<uint32_t>(kBootOptionSupport, &attributes).value_or(0);
  WriteVariable(kBootOptionSupport, attributes, BytesOf(support | EFI_BOOT_OPTION_SUPPORT_KEY));
}

const std::vector<BootHotKeyRecord>& HotKeys() {
  HotKeyList& keys = *g_hot_keys;
  if (!std::exchange(keys.due, false)) return keys.records;
  for (const ListedVariable& variable : ListVariables()) {
    if (variable.vendor == EFI_GLOBAL_VARIABLE && NumberInVariableName(u"Key", variable.name)) {
      AddHotKey(variable.name);
    }
  }
  return keys.records;
}

}  // namespace

void EnumerateHotKeys() {
  *g_hot_keys = {.due = true};
  AnnounceHotKeySupport();
}

void ClearHotKeys() { *g_hot_keys = {}; }

void AddHotKey(const std::u16string& name) {
  const Buffer value = ReadVariableAlloc({name.c_str(), EFI_GLOBAL_VARIABLE});
  ByteReader in(value.view());
  const auto head = in.Read<KeyOption>();
  BootHotKeyRecord record{.shift_pattern = ShiftPatternOf(head), .option = head.option};
  for (const EFI_INPUT_KEY& key : in.ReadArray<EFI_INPUT_KEY>(head.key_count)) {
    record.scan_code |= key.ScanCode;
    record.character |= key.UnicodeChar;
  }
  if (!in.ok() || head.option_crc == 0 || head.option_crc != CrcOfBootOption(head.option)) return;
  g_hot_keys->records.push_back(record);
}

const HotKeyRequest& LastHotKey() { return *g_request; }

bool MatchBootHotKey(const KeyData& key) {
  for (const BootHotKeyRecord& record : HotKeys()) {
    if (key.scan_code == record.scan_code && key.character == record.character &&
        MatchShiftState(key.shift_state, record.shift_pattern)) {
      g_request->option = record.option;
      return true;
    }
  }
  return false;
}

bool MatchHotKeyHandler(const KeyData& key, std::span<const HotKeyHandler> handlers) {
  for (const HotKeyHandler handler : handlers) {
    if (const BootFlowCallback callback = handler(key)) {
      g_request->callback = callback;
      return true;
    }
  }
  return false;
}

}  // namespace orvo
