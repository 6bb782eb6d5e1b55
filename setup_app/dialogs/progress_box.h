// The progress box of the graphical setup. Each call paints it and returns, so that the caller
// works on between calls.
#pragma once

#include <string_view>

#include "platform/protocols/post_screen.h"

namespace orvo {

// Opens the box, or brings it up to date. From 100 on, the dots behind "99%" show that the work
// goes on.
void ShowProgress(std::u16string_view title, std::u16string_view message, size_t percent);
// The same without a turn of the loop, so that no key or click is read. A notify function may call
// it.
void PaintProgress(std::u16string_view title, std::u16string_view message, size_t percent);
void CloseProgress();

// The post-screen protocol's member while the setup runs. In an update a null text stays as it was.
EFI_STATUS EFIAPI ShowProgressBox(ProgressOperation operation, const char16_t* title,
                                  const char16_t* text, const char16_t* legend, size_t percent,
                                  void** box, DialogKey* key);

}  // namespace orvo
