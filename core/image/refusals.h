// Why the decoders of POST leave a file undrawn, in words for the log: a board maker whose logo
// stays black learns there which kind of file to make instead.
#pragma once

#include "core/image/bitmap.h"

namespace orvo {

// The kind of a file that neither decoder takes, as "a progressive JPEG".
const char* RefusedImageKind(ByteView file);

}  // namespace orvo
