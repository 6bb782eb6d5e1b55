#include "core/boot/load_options.h"

#include "platform/runtime/module_state.h"

namespace orvo {
namespace {

struct BootOptionState {
  LoadOptionList boot;
  LoadOptionList driver;
};

ModuleState<BootOptionState> g_options;

}  // namespace

const BootOptionRecord* LoadOptionList::Find(uint16_t number) const {
  for (const BootOptionRecord& record : records) {
    if (record.number == number) return &record;
  }
  return nullptr;
}

LoadOptionList& BootOptions() { return g_options->boot; }

LoadOptionList& DriverOptions() { return g_options->driver; }

}  // namespace orvo
