// Gives the platform its say before the prompt: it may show notices, and ask for setup.
#pragma once

namespace orvo {

void RunPostEndPolicy();

}  // namespace orvo
