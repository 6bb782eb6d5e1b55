// The start page: five tiles, which the user can rearrange.
#pragma once

namespace orvo {

// Makes it the current page.
void OpenStartPage();

// Stores the order of the tiles, if the page has been shown.
void WriteLayoutOrder();

}  // namespace orvo
