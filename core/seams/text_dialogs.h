// The text-mode dialogs behind the post-screen protocol. They are built from the forms engine's
// controls; their arguments are those of the protocol's members.
#pragma once

#include "core/seams/seam.h"
#include "platform/protocols/post_screen.h"

namespace orvo {

class TextDialogs {
 public:
  virtual ~TextDialogs() = default;

  virtual EFI_STATUS TextMessageBox(const char16_t* /*title*/, const char16_t* /*text*/, BoxType,
                                    uint8_t* /*button*/) {
    return EFI_UNSUPPORTED;
  }

  virtual EFI_STATUS TextMessageBoxEx(const char16_t* /*title*/, const char16_t* /*text*/,
                                      const char16_t* /*legend*/, uint32_t /*style*/, BoxType,
                                      const EFI_STRING_ID* /*buttons*/, uint16_t /*button_count*/,
                                      const DialogKey* /*keys*/, uint16_t /*key_count*/,
                                      uint8_t* /*button*/, DialogKey* /*key*/) {
    return EFI_UNSUPPORTED;
  }

  virtual EFI_STATUS TextInfoBox(const char16_t* /*title*/, const char16_t* /*text*/,
                                 size_t /*seconds*/, EFI_EVENT* /*timer*/) {
    return EFI_UNSUPPORTED;
  }

  virtual EFI_STATUS TextProgressBox(ProgressOperation, const char16_t* /*title*/,
                                     const char16_t* /*text*/, const char16_t* /*legend*/,
                                     size_t /*percent*/, void** /*box*/, DialogKey*) {
    return EFI_UNSUPPORTED;
  }

  virtual EFI_STATUS TextPopupMenu(EFI_HII_HANDLE, EFI_STRING_ID /*title*/, EFI_STRING_ID /*help*/,
                                   PopupMenuItem*, uint16_t /*count*/, uint16_t* /*index*/) {
    return EFI_UNSUPPORTED;
  }

  virtual EFI_STATUS TextSelectionPopup(EFI_HII_HANDLE, EFI_STRING_ID /*title*/, PopupFieldItem*,
                                        uint16_t /*count*/, FieldValidator) {
    return EFI_UNSUPPORTED;
  }
};

inline TextDialogs& Dialogs() { return Seam<TextDialogs>::Get(); }

}  // namespace orvo
