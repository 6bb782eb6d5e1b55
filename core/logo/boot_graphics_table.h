// Hands the logo on to the operating system, which may keep it up while it starts.
#pragma once

#include "core/logo/graphics_screen.h"
#include "platform/uefi/acpi.h"

namespace orvo {

struct PublishedBootGraphics {
  BootGraphicsTable* table = nullptr;  // Our copy; null while none is published.
  size_t key = 0;
};

PublishedBootGraphics& BootGraphics();

// A BMP file of 24 bits to the pixel, at the start of the buffer. Empty on failure.
Buffer CaptureScreenToBmp(PixelRect rect);

// In place of the table that was published before, if one was.
void InstallBootGraphicsTable(Buffer image, size_t x, size_t y);

// Says from now on that the logo is not on the screen. Call it whenever the logo may be covered.
void UpdateBootGraphicsTable();

void UninstallBootGraphicsTable();

}  // namespace orvo
