// The sample forms driver as an image of its own.

#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"
#include "tests/support/forms/sample_driver.h"

namespace orvo {
namespace {

ModuleState<test::SampleDriver> g_sample;

}  // namespace

EFI_STATUS ImageMain() { return g_sample->Start(); }

}  // namespace orvo
