// Every variable that a boot, a tour of the setup or a flash-update boot asks for is spoilt in each
// way. Several are at a time; ORVO_SPOILT_GROUPS=1000 in the environment takes each alone.

#include <random>

#include "core/strings/hii_strings.h"
#include "core/strings/text_tools.h"
#include "platform/protocols/boot_flow.h"
#include "platform/protocols/password_record.h"
#include "tests/host/faults/whole_machine.h"
#include "tests/support/forms/sample.forms.h"

namespace orvo::test {
namespace {

namespace offset = sample_forms::offset;

enum class Damage { kEmpty, kOneByte, kOneByteShort, kOversized, kRandom, kAllOnes, kCount };

Bytes Spoil(Bytes value, Damage damage, std::mt19937& random) {
  // One that is absent has no size to go by.
  if (value.empty()) value.resize(size_t{1} << random() % 7);
  const auto noise = [&random] { return static_cast<uint8_t>(random()); };
  switch (damage) {
    case Damage::kEmpty:
      return {};
    case Damage::kOneByte:
      return {value[0]};
    case Damage::kOneByteShort:
      value.pop_back();
      return value;
    case Damage::kOversized:
      std::generate_n(std::back_inserter(value), 30'001 - std::min<size_t>(value.size(), 30'000),
                      noise);
      return value;
    case Damage::kRandom:
      std::ranges::generate(value, noise);
      return value;
    default:
      return Bytes(value.size(), UINT8_MAX);
  }
}

// Noise can happen to be a password, the request for an update or a floor above the sample
// driver's limit, which blocks a save, and is rightly taken for one. A password record of another
// size is taken for both passwords.
void ForgetRequests(FakeVariables& variables) {
  if (ReadVariable<uint8_t>(kEnterVyUpdate) == 1) variables.Remove(kEnterVyUpdate);
  if (variables.Has(kSetupEngineVariable)) {
    const auto record = variables.Get<PasswordRecord>(kSetupEngineVariable);
    variables.Set(kSetupEngineVariable, kStoredBootOnly,
                  PasswordRecord{.logo = record.value_or(PasswordRecord{}).logo});
  }
  if (Bytes sample = variables.Value(kSampleSaved); sample.size() > offset::kBufferFloor) {
    sample[offset::kBufferFloor] = 0;
    variables.Set(kSampleSaved, variables.Attributes(kSampleSaved), sample);
  }
}

enum class Boot { kIntoSetup, kIntoOs, kForUpdate };

class SpoiltVariablesTest : public testing::TestWithParam<int> {
 protected:
  static void TourAndSave(WholeMachine& machine) {
    machine.Tour();
    machine.Press(SCAN_F10);
    machine.Press(u'\r');
  }

  // The utility is all there is of the setup, and leaving it resets.
  static void LeaveUpdateBoot(WholeMachine& machine) {
    EXPECT_TRUE(machine.Shows(TextOf(Text::kCapsuleFailed)));
    machine.Press(u'\r');
    machine.BackOut();
    EXPECT_TRUE(machine.WasReset()) << machine.SaveScreen("spoilt_update_boot");
  }

  static void Run(WholeMachine& machine, Boot boot) {
    if (boot == Boot::kForUpdate) machine.MakeUpdateBoot();
    machine.PowerOn(/*press_del=*/boot != Boot::kIntoOs);
    if (boot == Boot::kIntoSetup) TourAndSave(machine);
    if (boot == Boot::kForUpdate) LeaveUpdateBoot(machine);
  }

  // From a boot into the setup with a save, from the next, which starts the operating system, and
  // from a flash-update boot.
  void LearnVariables() {
    for (const Boot boot : {Boot::kIntoSetup, Boot::kIntoOs, Boot::kForUpdate}) {
      WholeMachine machine(sound_);
      machine.asked_for = variables_;
      Run(machine, boot);
      sound_ = machine.nvram();
      variables_ = machine.asked_for;
      for (StoredVariable& variable : variables_) LearnValue(machine.firmware.variables, variable);
    }
  }

  static void LearnValue(const FakeVariables& store, StoredVariable& variable) {
    const VariableName name{variable.name.c_str(), variable.vendor};
    if (store.Has(name)) variable.value = store.Value(name);
    // The operating system can leave one under the name of a volatile or an absent one.
    variable.attributes = store.Attributes(name);
    if (!(variable.attributes & EFI_VARIABLE_NON_VOLATILE)) variable.attributes = kStoredRuntime;
  }

  static void Store(WholeMachine& machine, const std::vector<StoredVariable>& spoilt) {
    for (const StoredVariable& variable : spoilt) {
      machine.firmware.variables.Set({variable.name.c_str(), variable.vendor}, variable.attributes,
                                     variable.value);
    }
    ForgetRequests(machine.firmware.variables);
  }

  void BootWith(const std::vector<StoredVariable>& spoilt) {
    Nvram saved;
    {
      WholeMachine machine(sound_);
      Store(machine, spoilt);
      machine.os_returns = true;
      machine.PowerOn(/*press_del=*/true);
      ASSERT_TRUE(machine.BackOut()) << machine.firmware.log.text();
      TourAndSave(machine);
      EXPECT_TRUE(machine.WasReset()) << machine.SaveScreen("spoilt_variables");
      saved = machine.nvram();
    }
    WholeMachine(saved).PowerOn(/*press_del=*/false);
    WholeMachine machine(sound_);
    Store(machine, spoilt);
    Run(machine, Boot::kForUpdate);
  }

  Nvram sound_;
  std::vector<StoredVariable> variables_;
};

TEST_P(SpoiltVariablesTest, PostAndTheSetupGetThrough) {
  LearnVariables();
  ASSERT_GT(variables_.size(), std::size(refboard::board_forms::kVariables) / 2);
  std::mt19937 random(Knob("ORVO_RANDOM_SEED", 1));
  const size_t groups = std::min(Knob("ORVO_SPOILT_GROUPS", 4), variables_.size());
  for (size_t group = 0; group < groups; ++group) {
    std::vector<StoredVariable> spoilt;
    std::string names;
    for (size_t index = group; index < variables_.size(); index += groups) {
      StoredVariable& variable = spoilt.emplace_back(variables_[index]);
      variable.value = Spoil(variable.value, static_cast<Damage>(GetParam()), random);
      names += " " + UnicodeToAsciiString(variable.name);
    }
    std::cout << "spoilt:" << names << std::endl;
    BootWith(spoilt);
  }
}

INSTANTIATE_TEST_SUITE_P(, SpoiltVariablesTest,
                         testing::Range(0, static_cast<int>(Damage::kCount)));

}  // namespace
}  // namespace orvo::test
