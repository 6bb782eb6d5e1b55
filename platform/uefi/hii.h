// The Human Interface Infrastructure: the package database, strings, fonts and configuration.
#pragma once

#include "platform/uefi/graphics_output.h"
#include "platform/uefi/types.h"

namespace orvo {

using EFI_HII_HANDLE = void*;
using EFI_STRING_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;

// A driver whose image has an "HII" resource finds it on its image handle under this GUID.
struct EFI_HII_PACKAGE_LIST_HEADER {
  static constexpr EFI_GUID kGuid = Guid("6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC");

  EFI_GUID PackageListGuid;
  uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

struct EFI_HII_PACKAGE_HEADER {
  uint32_t Length : 24;
  uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

// What the 24 bits of a package's length can say: nothing in a package is larger.
inline constexpr size_t kLargestHiiPackage = (size_t{1} << 24) - 1;

inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

using EFI_HII_DATABASE_NOTIFY_TYPE = size_t;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_NEW_PACK = 1;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 2;
inline constexpr EFI_HII_DATABASE_NOTIFY_TYPE EFI_HII_DATABASE_NOTIFY_ADD_PACK = 8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(uint8_t package_type,
                                                    const EFI_GUID* package_guid,
                                                    const EFI_HII_PACKAGE_HEADER* package,
                                                    EFI_HII_HANDLE handle,
                                                    EFI_HII_DATABASE_NOTIFY_TYPE type);

struct EFI_HII_DATABASE_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("EF9FC172-A1B2-4693-B327-6D32FC416042");
  using Self = EFI_HII_DATABASE_PROTOCOL;

  EFI_STATUS(EFIAPI* NewPackageList)
  (Self*, const void* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
  EFI_STATUS(EFIAPI* RemovePackageList)(Self*, EFI_HII_HANDLE handle);
  EFI_STATUS(EFIAPI* UpdatePackageList)(Self*, EFI_HII_HANDLE handle, const void* list);
  EFI_STATUS(EFIAPI* ListPackageLists)
  (Self*, uint8_t package_type, const EFI_GUID* package_guid, size_t* size,
   EFI_HII_HANDLE* handles);
  EFI_STATUS(EFIAPI* ExportPackageLists)(Self*, EFI_HII_HANDLE handle, size_t* size, void* list);
  EFI_STATUS(EFIAPI* RegisterPackageNotify)
  (Self*, uint8_t package_type, const EFI_GUID* package_guid, EFI_HII_DATABASE_NOTIFY notify,
   EFI_HII_DATABASE_NOTIFY_TYPE type, EFI_HANDLE* registration);
  EFI_STATUS(EFIAPI* UnregisterPackageNotify)(Self*, EFI_HANDLE registration);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  EFI_STATUS(EFIAPI* GetPackageListHandle)(Self*, EFI_HII_HANDLE handle, EFI_HANDLE* driver);
};

struct EFI_FONT_INFO {
  uint32_t FontStyle;
  uint16_t FontSize;
  char16_t FontName[1];
};

struct EFI_HII_STRING_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("0FD96974-23AA-4CDC-B9CB-98D17750322A");
  using Self = EFI_HII_STRING_PROTOCOL;

  EFI_STATUS(EFIAPI* NewString)
  (Self*, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
   const char16_t* language_name, const char16_t* text, const EFI_FONT_INFO* font);
  EFI_STATUS(EFIAPI* GetString)
  (Self*, const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text,
   size_t* size, EFI_FONT_INFO** font);
  EFI_STATUS(EFIAPI* SetString)
  (Self*, EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language, const char16_t* text,
   const EFI_FONT_INFO* font);
  EFI_STATUS(EFIAPI* GetLanguages)(Self*, EFI_HII_HANDLE handle, char* languages, size_t* size);
  void* GetSecondaryLanguages;
};

// The size of a narrow glyph of the system font; a wide one is twice as wide.
inline constexpr size_t EFI_GLYPH_WIDTH = 8;
inline constexpr size_t EFI_GLYPH_HEIGHT = 19;

inline constexpr uint32_t EFI_HII_OUT_FLAG_WRAP = 0x2;

struct EFI_FONT_DISPLAY_INFO {
  Pixel ForegroundColor;
  Pixel BackgroundColor;
  uint32_t FontInfoMask;
  EFI_FONT_INFO FontInfo;
};

struct EFI_IMAGE_OUTPUT {
  uint16_t Width;
  uint16_t Height;
  Pixel* Bitmap;
};

struct EFI_HII_ROW_INFO {
  size_t StartIndex;
  size_t EndIndex;
  size_t LineHeight;
  size_t LineWidth;
  size_t BaselineOffset;
};

struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("E9CA4775-8657-47FC-97E7-7ED65A084324");
  using Self = EFI_HII_FONT_PROTOCOL;

  EFI_STATUS(EFIAPI* StringToImage)
  (Self*, uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO* info,
   EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count,
   size_t* columns);
  void* StringIdToImage;
  EFI_STATUS(EFIAPI* GetGlyph)
  (Self*, char16_t character, const EFI_FONT_DISPLAY_INFO* info, EFI_IMAGE_OUTPUT** image,
   size_t* baseline);
  void* GetFontInfo;
};

struct EFI_HII_CONFIG_ROUTING_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("587E72D7-CC50-4F79-8209-CA291FC1A10F");
  using Self = EFI_HII_CONFIG_ROUTING_PROTOCOL;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (Self*, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* ExportConfig)(Self*, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* BlockToConfig)
  (Self*, const char16_t* request, const uint8_t* block, size_t size, char16_t** configuration,
   const char16_t** progress);
  EFI_STATUS(EFIAPI* ConfigToBlock)
  (Self*, const char16_t* configuration, uint8_t* block, size_t* size, const char16_t** progress);
  void* GetAltConfig;
};

enum EFI_BROWSER_ACTION : size_t {
  EFI_BROWSER_ACTION_CHANGING = 0,
  EFI_BROWSER_ACTION_CHANGED = 1,
  EFI_BROWSER_ACTION_RETRIEVE = 2,
  EFI_BROWSER_ACTION_FORM_OPEN = 3,
  EFI_BROWSER_ACTION_FORM_CLOSE = 4,
  EFI_BROWSER_ACTION_SUBMITTED = 5,
  EFI_BROWSER_ACTION_DEFAULT_STANDARD = 0x1000,
  EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING = 0x1001,
};

enum EFI_BROWSER_ACTION_REQUEST : size_t {
  EFI_BROWSER_ACTION_REQUEST_NONE,
  EFI_BROWSER_ACTION_REQUEST_RESET,
  EFI_BROWSER_ACTION_REQUEST_SUBMIT,
  EFI_BROWSER_ACTION_REQUEST_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT,
  EFI_BROWSER_ACTION_REQUEST_FORM_APPLY,
  EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD,
};

struct EFI_HII_CONFIG_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("330D4706-F2A0-4E4F-A369-B66FA8D54385");
  using Self = EFI_HII_CONFIG_ACCESS_PROTOCOL;

  EFI_STATUS(EFIAPI* ExtractConfig)
  (Self*, const char16_t* request, const char16_t** progress, char16_t** results);
  EFI_STATUS(EFIAPI* RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  EFI_STATUS(EFIAPI* Callback)
  (Self*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, uint8_t type, void* value,
   EFI_BROWSER_ACTION_REQUEST* request);
};

struct EFI_FORM_BROWSER2_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("B9D4C360-BCFB-4F9B-9298-53C136982258");
  using Self = EFI_FORM_BROWSER2_PROTOCOL;

  EFI_STATUS(EFIAPI* SendForm)
  (Self*, const EFI_HII_HANDLE* handles, size_t count, const EFI_GUID* formset, EFI_FORM_ID form,
   const void* screen, EFI_BROWSER_ACTION_REQUEST* request);
  EFI_STATUS(EFIAPI* BrowserCallback)
  (Self*, size_t* size, char16_t* results, bool retrieve, const EFI_GUID* variable_guid,
   const char16_t* variable_name);
};

}  // namespace orvo
