// What the setup offers the board's modules while it runs: its variables, and a few dialogs.
#pragma once

#include "platform/protocols/post_screen.h"

namespace orvo {

inline constexpr EFI_GUID SETUP_SERVICES_PROTOCOL_GUID =
    Guid("451175CF-377B-4BBC-B0C3-F592C4920871");
// Signalled whenever the protocol has been installed.
inline constexpr EFI_GUID SETUP_SERVICES_READY_GUID = Guid("56A12F31-1AE8-47E8-AB28-4AAF6BDAA834");

// Good until formsets come or go, or the changes are discarded.
struct EngineData {
  struct CacheEntry {
    uint8_t* buffer;  // Null when the variable does not exist.
    size_t size;
  };

  // One entry for each variable of the list.
  CacheEntry* variable_cache;
  // A 32-bit count, and as many 32-bit offsets from here to records of 128 bytes. Each of those
  // starts with the vendor GUID and a name of 40 characters.
  const uint8_t* variable_list;
};

struct MessageRecord {
  uint16_t other = 0;
  EFI_STRING_ID title = 0;
  EFI_HII_HANDLE package = nullptr;
  EFI_STRING_ID message = 0;
};
static_assert(offsetof(MessageRecord, message) == 16);

enum class ProfileTransfer : uint32_t { kLoad, kSave };

// A module may answer with other values too, which are unknown errors.
enum class ProfileVerdict : int32_t {
  kLoaded = 0,
  kDamaged = -1,
  kOtherPlatform = -2,
  kOtherProcessor = -3,
  kOtherVersion = -4,
};

// Takes the bytes of a profile file, or hands out those to be saved. Either stay their giver's.
using UserProfileCallback = ProfileVerdict(EFIAPI*)(ProfileTransfer, size_t* size,
                                                    uint8_t** buffer);

struct SetupServicesProtocol {
  static constexpr EFI_GUID kGuid = SETUP_SERVICES_PROTOCOL_GUID;

  EFI_STATUS(EFIAPI* GetEngineData)(EngineData* data);
  EFI_STATUS(EFIAPI* WriteVariableByIndex)(uint32_t index, const void* data, size_t size);
  // The stored value, which the caller frees; or null.
  void*(EFIAPI* ReadVariableByIndex)(uint32_t index, size_t* size);
  // The number of the button, or kNoButtonChosen.
  uint8_t(EFIAPI* ShowMessageBoxById)(const MessageRecord* record, BoxType type);
  // The cache's own bytes: what is changed in them is saved with the other settings. They are null
  // for a variable that is listed but does not exist.
  EFI_STATUS(EFIAPI* FindVariableBuffer)
  (const char16_t* name, const EFI_GUID* vendor, uint8_t** buffer, size_t* size);
  // While an edit field commits a step: 1 for "+", 2 for "-".
  uint64_t(EFIAPI* GetEditInputFlags)();
  EFI_STATUS(EFIAPI* NoOperation)();
  // `text` has room for `max_length` characters and a terminator. Without a package the prompt and
  // the help are the setup's own. EFI_ABORTED when the user cancels, leaving the text as it was.
  EFI_STATUS(EFIAPI* OpenEditBox)
  (EFI_HII_HANDLE package, EFI_STRING_ID prompt, EFI_STRING_ID help, char16_t* text,
   size_t max_length);
  EFI_STATUS(EFIAPI* LaunchUserProfilePage)(UserProfileCallback callback);
  void(EFIAPI* RequestLoadDefaults)();
};
static_assert(sizeof(SetupServicesProtocol) == 10 * sizeof(void*));

}  // namespace orvo
