#include "forms/text_setup/controls/graphical_variants.h"

#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

ModuleState<bool> g_installed;

}  // namespace

void InstallGraphicalVariants() { *g_installed = true; }

bool UsesGraphicalVariants() { return *g_installed; }

}  // namespace orvo
