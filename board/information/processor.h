// Which processor is fitted. Its family and model decide where its own controllers lie.
#pragma once

#include <cstdint>

namespace orvo {

// The family and the upper half of the model, as CPUID gives them.
enum class ProcessorSignature : uint32_t {
  kUnsupported = 0,
  kFamily15hModel60h = 0x660F00,
  kFamily17hModel00h = 0x800F00,
  kFamily17hModel10h = 0x810F00,
};

// kUnsupported for any processor that is not in the desktop package.
ProcessorSignature DesktopProcessorSignature();

bool IsCpuFamily17hModel08h();

}  // namespace orvo
