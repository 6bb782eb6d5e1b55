// What Skia asks of its platform, for one that has a single thread, no console and no mapped files.
#include "SkErrorInternals.h"
#include "SkFlattenable.h"
#include "SkOSFile.h"
#include "SkOpts.h"
#include "SkPathOps.h"
#include "SkSemaphore.h"

// Skia's diagnostics are dropped; a fatal one is followed by abort(), which halts with a message.
void SkDebugf(const char[], ...) {}
void SkErrorInternals::SetError(SkError, const char*, ...) {}

// A lock that is taken has nobody left to release it.
void SkBaseSemaphore::osWait() { sk_abort_no_print(); }
void SkBaseSemaphore::osSignal(int) {}
void SkBaseSemaphore::deleteSemaphore() {}

// Skia reads a file that it cannot map.
void* sk_fmmap(FILE*, size_t*) { return nullptr; }
void sk_fmunmap(const void*, size_t) {}
bool sk_fidentical(FILE*, FILE*) { return false; }

// No effect is ever read back from a serialised picture, so none is registered for that.
void SkFlattenable::InitializeFlattenablesIfNeeded() {}

// Boolean operations on paths are large, and only serve setAllowSimplifyClip, which stays off.
bool Op(const SkPath&, const SkPath&, SkPathOp, SkPath*) { return false; }

// The same code runs on every processor.
namespace SkOpts {
void Init_ssse3() {}
void Init_sse41() {}
}  // namespace SkOpts
