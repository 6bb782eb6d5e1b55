// The dialog over the update page that asks where the image is to come from.
#pragma once

namespace orvo {

void OpenUpdateMethodPage();

}  // namespace orvo
