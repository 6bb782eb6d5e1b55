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

// A dialog over the page hides the window; the next page that is no dialog brings it back. While
// it is hidden so, closing it does nothing.
void CoverEmbeddedWindow();
void UncoverEmbeddedWindow();

// Lends the component the pointer while that is strictly inside its picture.
bool IsPointInEmbeddedWindow(Point point);
bool EmbeddedComponentHoldsPointer();

bool IsEmbeddedWindowPressed();

}  // namespace orvo
