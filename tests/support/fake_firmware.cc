/*
 * Joins the fakes into one system table and binds it for the code under test. Misuse gathers in
 * `problems_` until Shutdown returns it, or until the destructor prints it and aborts.
 */
#include "tests/support/fake_firmware.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/runtime/image.h"
#include "platform/runtime/module_state.h"

namespace orvo {

void Halt(std::string_view reason) { throw test::Halted(std::string(reason)); }

namespace test {
namespace {

constexpr uint32_t kUefiRevision = 2 << 16 | 70;

}  // namespace

EFI_STATUS EnterService(Service service) { return Firmware().faults.Enter(service); }

FakeFirmware::FakeFirmware() {
  system.Hdr.Revision = kUefiRevision;
  system.FirmwareVendor = u"Fake firmware";
  system.BootServices = &boot;
  system.RuntimeServices = &runtime;
  BindFirmware(images.driver_handle(), &system);
}

FakeFirmware::~FakeFirmware() {
  if (!shut_down_) {
    const std::vector<std::string> problems = Shutdown();
    for (const std::string& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
    if (!problems.empty()) std::abort();
  }
  BindFirmware(nullptr, nullptr);
}

std::vector<std::string> FakeFirmware::Shutdown() {
  shut_down_ = true;
  // Faults still set must not disturb the unloading.
  faults.Clear();
  // Comes before the reports, so that what the module states release does not count as leaked.
  ReleaseModuleStates();
  pool.ReportLeaks();
  events.ReportLeaks();
  protocols.ReportLeaks();
  return std::exchange(problems_, {});
}

void FakeFirmware::Restart() {
  ReleaseModuleStates();
  variables.DropVolatile();
  hii.ForgetListsOfTheCode();
}

}  // namespace test
}  // namespace orvo
