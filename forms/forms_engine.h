// The forms engine as the core sees it.
#pragma once

namespace orvo {

// The image's main does this once, before the engine starts.
void ConnectFormsEngine();

}  // namespace orvo
