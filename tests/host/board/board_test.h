// The fixture of the board layer's tests: setup has been entered on the reference board's settings.
#pragma once

#include "board/services/setup_services.h"
#include "core/hooks/hooks.h"
#include "platform/protocols/board_registers.h"
#include "platform/protocols/setup_variable.h"
#include "refboard/forms/board.forms.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {

// The constructor stores the defaults and offers the board registers before a test or its SetUp
// runs; the engine starts only with EnterSetup.
class BoardTest : public FirmwareTest, public FakePart<BoardTest> {
 protected:
  BoardTest() {
    for (const auto& variable : refboard::board_forms::kVariables) {
      // These get no entry in the store from here; a test that needs one has to set it.
      if (variable.external || variable.buffer) continue;
      firmware.variables.Set({variable.name, variable.guid}, variable.attributes,
                             variable.defaults);
    }
    firmware.protocols.Provide(&registers_);
  }

  // What it is to find goes into the variables before this.
  void EnterSetup() {
    // A failed ASSERT leaves this function only: the hook is not called, but the caller goes on.
    ASSERT_EQ(StartEngine(), EFI_SUCCESS);
    CallHook(HOOK_SETUP_ENTERED);
  }

  // Call it after EnterSetup: there has to be a buffer of the variable to refer to.
  static SetupVariable& CachedSetup() { return *FindVariableBuffer<SetupVariable>(kSetupVariable); }

  uint64_t& Mmio(EFI_PHYSICAL_ADDRESS address) {
    return firmware.hardware.registers[{RegisterSpace::kMemory, address}];
  }

  // A register that a test has not set reads as 0, since the map creates it on first access.
  std::map<BoardRegister, uint8_t> board_registers;

 private:
  EFI_STATUS Read(BoardRegister number, uint8_t* value) {
    *value = board_registers[number];
    return EFI_SUCCESS;
  }
  EFI_STATUS GetVersion(uint32_t*) { return EFI_SUCCESS; }

  BoardRegisterProtocol registers_ = {.Read = Serve<&BoardTest::Read>::Call,
                                      .GetVersion = Serve<&BoardTest::GetVersion>::Call};
};

}  // namespace orvo::test
