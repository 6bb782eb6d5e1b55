// A small firmware for the host, under tests, fuzzers and benchmarks alike. Constructing one binds
// it, so that Boot(), Runtime() and System() lead here; there is one at a time.
//
//   FakeFirmware firmware;
//   firmware.variables.Set(kBootNext, kStoredRuntime, uint16_t{3});
//   firmware.faults.FailNth(Service::kAllocatePool, 2, EFI_OUT_OF_RESOURCES);
//   firmware.keyboard.WhenWaiting({Key(SCAN_DOWN), Key(u'\r')});
//
// It is stricter than a real one: what the code leaks or misuses is reported when it shuts down.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/uefi/system_table.h"
#include "tests/support/fake_collation.h"
#include "tests/support/fake_config_routing.h"
#include "tests/support/fake_console.h"
#include "tests/support/fake_events.h"
#include "tests/support/fake_font.h"
#include "tests/support/fake_hardware.h"
#include "tests/support/fake_hii.h"
#include "tests/support/fake_images.h"
#include "tests/support/fake_keyboard.h"
#include "tests/support/fake_log.h"
#include "tests/support/fake_machine.h"
#include "tests/support/fake_pool.h"
#include "tests/support/fake_protocols.h"
#include "tests/support/fake_screen.h"
#include "tests/support/fake_variables.h"
#include "tests/support/fake_volume.h"
#include "tests/support/service.h"

namespace orvo::test {

// Thrown by Halt(), and when the code waits for something that never comes.
class Halted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FakeFirmware : public FakePart<FakeFirmware> {
 public:
  FakeFirmware();

  // Aborts the program over any problem, unless Shutdown() has handed them to someone.
  ~FakeFirmware();

  // Unloads the driver, and returns a line for each misuse and for each kind of thing leaked.
  [[nodiscard]] std::vector<std::string> Shutdown();

  // As a reset does to the driver: its state and the volatile variables are gone.
  void Restart();

  // Notes a call that real firmware would punish with a crash or with corruption.
  void Complain(std::string misuse) { problems_.push_back(std::move(misuse)); }

  EFI_BOOT_SERVICES boot = {};
  EFI_RUNTIME_SERVICES runtime = {};
  EFI_SYSTEM_TABLE system = {};

  Faults faults;
  FakePool pool;
  FakeEvents events;
  FakeProtocols protocols;
  FakeVariables variables;
  FakeMachine machine;
  FakeHardware hardware;
  FakeLog log;
  FakeConsole console;
  FakeKeyboard keyboard;
  FakeScreen screen;
  FakeHii hii;
  FakeFont font;
  FakeConfigRouting routing;
  FakeCollation collation;
  FakeVolume volume;
  FakeImages images;

 private:
  std::vector<std::string> problems_;
  bool shut_down_ = false;
};

inline FakeFirmware& Firmware() { return FakeFirmware::Current(); }

}  // namespace orvo::test
