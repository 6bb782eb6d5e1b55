// The way of an update image into the flash part, wherever it has come from. The update page must
// be the current one. A flash that succeeds ends in a reset, so a return means that none has.
#pragma once

#include <functional>

#include "platform/uefi/bytes.h"

namespace orvo {

enum class ImageSource { kDrive, kDownload };

// Checks the whole file, asks the user, and flashes it. Each failure has its message. `admitted`
// runs once the file has passed every check, before the question. It returns with the update page
// on top and the platform's own flash protocol in place.
void OfferBiosImage(ByteView file, ImageSource source, const std::function<void()>& admitted = {});

// The same without a question, for the capsule of a flash-update boot. In any other it does
// nothing.
void AutoFlashFromCapsule();

[[noreturn]] void ResetSystemCold();

}  // namespace orvo
