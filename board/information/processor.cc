#include "board/information/processor.h"

#include "core/hardware.h"
#include "platform/protocols/board_registers.h"

namespace orvo {
namespace {

constexpr uint32_t kSignatureMask = 0x0FFF0F00;
constexpr uint32_t kDesktopPackage = 2;

constexpr uint32_t kFamilyAndModelMask = 0xFF0FF0;
constexpr uint32_t kFamily17hModel08h = 0x800F80;

}  // namespace

ProcessorSignature DesktopProcessorSignature() {
  const CpuidResult id = Cpuid(kExtendedSignatureLeaf);
  if (id.ebx >> kPackageTypeShift != kDesktopPackage) return ProcessorSignature::kUnsupported;
  return ProcessorSignature{id.eax & kSignatureMask};
}

bool IsCpuFamily17hModel08h() {
  return (Cpuid(kExtendedSignatureLeaf).eax & kFamilyAndModelMask) == kFamily17hModel08h;
}

}  // namespace orvo
