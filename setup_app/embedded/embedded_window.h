// The window of the embedded component. The component is started when a field first asks for it,
// and let go when the setup is left.
#pragma once

#include "platform/uefi/types.h"
#include "toolkit/application/gui_host.h"

namespace orvo {

// Fails when the board has no such component.
EFI_STATUS ShowEmbeddedWindow(EmbeddedInputMode mode);
void CloseEmbeddedWindow();

// Keeps it above a page that has been raised.
void RaiseEmbeddedWindow();

// A dialog over the page hides the window; it comes back when a page that is no dialog is shown
// with the field that had it in focus, and is closed when any other is. While it is hidden so,
// closing it does nothing, and a field that opens it takes it over.
void CoverEmbeddedWindow();
void UncoverEmbeddedWindow();

// Lends the component the pointer while that is strictly inside its picture.
bool IsPointInEmbeddedWindow(Point point);
bool EmbeddedComponentHoldsPointer();

bool IsEmbeddedWindowPressed();

}  // namespace orvo
