/*
 * Models four memory slots and the overclocking profiles on offer. A profile is named in two ways:
 * the variable keeps its number, which indexes kProfiles, while callers of the protocol pass a
 * choice, its place among the profiles on offer. Choices, StoredChoice and StoredProfile convert
 * between the two. RunningMemoryGrade lays the user's frequency and voltage over the stored
 * profile and reads the settings afresh on each call, while the modules report a speed kept from
 * the start.
 */
#include "refboard/simulation/memory_modules.h"

#include "platform/protocols/board_readings.h"
#include "platform/protocols/boot_manager.h"
#include "platform/protocols/memory_profile.h"
#include "platform/runtime/module_state.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "refboard/outside/switches.h"
#include "refboard/simulation/stored_settings.h"
#include "refboard/variables/board_vendor.h"

namespace orvo::refboard {
namespace {

namespace offset = board_forms::offset;
namespace variable = board_forms::variable;

constexpr size_t kSlotCount = 4;
// Bits 1 and 3, which are A2 and B2: one module in each channel, 16384 MB together.
constexpr uint64_t kUsualSlots = 0b1010;
constexpr char16_t kModuleMaker[] = u"Veltra";
constexpr int32_t kModuleMb = 8192;

// A byte: the number of the profile, from 1. Absent while there is none.
constexpr VariableName kChosenProfile{u"MemoryProfile", kBoardVendor};

struct Profile {
  const char16_t* name;
  MemoryGrade grade;
};

// By number, which is also the bit of MemoryProfiles that offers it.
constexpr Profile kProfiles[] = {
    {u"Disabled", {2400, 1200, 17, 17, 39}},
    {u"DDR4-3200 16-18-18-38-1.35V", {3200, 1350, 16, 18, 38}},
    {u"DDR4-3000 15-17-17-35-1.35V", {3000, 1350, 15, 17, 35}},
};

MemoryProfiles OfferedProfiles() {
  const std::optional<uint64_t> offered = SwitchNumber("memory-profiles");
  return offered ? static_cast<MemoryProfiles>(*offered) : MemoryProfiles::kBoth;
}

struct Memory {
  uint64_t slots = SwitchNumber("memory-slots").value_or(kUsualSlots);
  MemoryProfiles offered = OfferedProfiles();
  int32_t mhz = 0;
  SmbiosMemoryProtocol modules = {};
  MemoryProfileProtocol profile = {};
  PublishedProtocol published_modules;
  PublishedProtocol published_profile;
  Event defaults_loaded;
};

ModuleState<Memory> g_memory;

// Slots past the fourth count as empty, even if the switch has higher bits set.
bool HasModule(size_t slot) { return slot < kSlotCount && (g_memory->slots >> slot & 1); }

// The numbers of the profiles in the order of the choices.
std::vector<uint8_t> Choices() {
  std::vector<uint8_t> numbers;
  for (const MemoryProfiles profile : {MemoryProfiles::kFirst, MemoryProfiles::kSecond}) {
    const auto number = static_cast<uint8_t>(profile);
    // With the second profile alone on offer the list is {2}, so choice 0 means number 2.
    if (static_cast<uint8_t>(g_memory->offered) & number) numbers.push_back(number);
  }
  return numbers;
}

uint8_t StoredChoice() {
  // A stored number that is not on offer now counts as disabled.
  const std::vector<uint8_t> choices = Choices();
  const auto found =
      std::find(choices.begin(), choices.end(), ReadVariable<uint8_t>(kChosenProfile));
  return found != choices.end() ? found - choices.begin() : MemoryProfileProtocol::kDisabled;
}

const Profile& StoredProfile() {
  const uint8_t choice = StoredChoice();
  return kProfiles[choice != MemoryProfileProtocol::kDisabled ? Choices()[choice] : 0];
}

MemoryProfiles EFIAPI GetAvailability() { return g_memory->offered; }

EFI_STATUS EFIAPI SetProfile(uint8_t choice) {
  const std::vector<uint8_t> choices = Choices();
  // A choice past the end of the list deletes the variable and so turns the profile off.
  const EFI_STATUS status = choice < choices.size() ? WriteVariable(kChosenProfile, kStoredBootOnly,
                                                                    BytesOf(choices[choice]))
                                                    : DeleteVariable(kChosenProfile);
  // Read back from the variable, so that after a failed write the name still matches what is
  // stored. The pointer leads into kProfiles and stays valid.
  g_memory->profile.name = StoredProfile().name;
  return status;
}

EFI_STATUS EFIAPI GetProfile(uint8_t* choice) {
  *choice = StoredChoice();
  return EFI_SUCCESS;
}

void EFIAPI OnDefaultsLoaded(EFI_EVENT, void*) { SetProfile(MemoryProfileProtocol::kDisabled); }

EFI_STATUS EFIAPI GetModule(uint8_t slot, SmbiosMemoryProtocol::Module* module) {
  if (!HasModule(slot)) return EFI_NOT_FOUND;
  *module = {kModuleMaker, kModuleMb, static_cast<uint64_t>(g_memory->mhz)};
  return EFI_SUCCESS;
}

}  // namespace

MemoryGrade RunningMemoryGrade() {
  MemoryGrade grade = StoredProfile().grade;
  // The user's frequency replaces the profile's, but the latencies stay those of the profile.
  grade.mhz = StoredSettings(variable::kTuning).U16(offset::kTuningMemoryFrequency, grade.mhz);
  grade.millivolts =
      StoredSettings(variable::kVoltages).U16(offset::kVoltagesMemory, grade.millivolts);
  return grade;
}

bool HasMemoryOnChannel(size_t channel) {
  // Slots 0 and 1 belong to channel 0, slots 2 and 3 to channel 1.
  return HasModule(2 * channel) || HasModule(2 * channel + 1);
}

int32_t MemorySizeMb() {
  int32_t size = 0;
  for (size_t slot = 0; slot < kSlotCount; ++slot) size += HasModule(slot) ? kModuleMb : 0;
  return size;
}

EFI_STATUS StartMemoryModules() {
  Memory& memory = *g_memory;
  // Taken once, before the protocol is published: a profile chosen later changes the variable, but
  // not the speed that GetModule reports until the next start.
  memory.mhz = RunningMemoryGrade().mhz;
  memory.modules = {GetModule};
  return memory.published_modules.Install(&memory.modules);
}

EFI_STATUS StartMemoryProfile() {
  Memory& memory = *g_memory;
  memory.profile = {GetAvailability, SetProfile, GetProfile, StoredProfile().name};
  memory.defaults_loaded.WatchProtocol(DEFAULTS_LOADED_GUID, OnDefaultsLoaded, nullptr);
  return memory.published_profile.Install(&memory.profile);
}

}  // namespace orvo::refboard
