// Any stored orders, then any series of answers, defaults, deletions, discards and saves. No option
// or device may be lost or doubled, and a boot may change nothing that a save has written.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/boot/bbs_priorities.h"
#include "core/boot/bbs_questions.h"
#include "core/boot/boot_entries.h"
#include "core/boot/cached_orders.h"
#include "core/boot/commit.h"
#include "core/boot/deletion.h"
#include "core/boot/enumeration.h"
#include "core/boot/legacy_order.h"
#include "core/variables/question_values.h"
#include "platform/protocols/board_notices.h"
#include "platform/protocols/boot_manager.h"
#include "tests/fuzz/check.h"
#include "tests/support/boot_devices.h"
#include "tests/support/engine.h"

namespace orvo::test {
namespace {

// Turns the fuzzer's input into a stored boot configuration and a series of actions on it, and
// checks the boot order and the legacy device groups along the way. A Session seeds the variables
// and boots once, then Run acts until the input is used up, saves, and boots again. Each Post and
// each Save ends in CheckStoredOrders, so a broken order shows up at the step that caused it.
constexpr uint16_t kOptions = 6;

Numbers Sorted(Numbers numbers) {
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The engine takes long to start, so one serves every input.
struct Machine {
  Machine() {
    StartEngine();
    dialogs.Install();
  }

  FakeFirmware firmware;
  FakeLegacyBios bios{std::vector(5, BBS_HARDDISK)};
  ScriptedDialogs dialogs;
};

class Session {
 public:
  Session(Machine& machine, FuzzedDataProvider& input)
      : input_(input), firmware_(machine.firmware) {
    for (uint16_t number = 0; number < kOptions; ++number) SeedOption(number);
    SetOrder(kBootOrder, SomeNumbers());
    firmware_.variables.Set(kLegacyDevOrder, kStoredRuntime, SomeGroups());
    ByteWriter disabled;
    disabled.Append(FakeLegacyBios::PathOfDevice(Below(6)).view().bytes()).Append(SomeBytes());
    firmware_.variables.Set(kDisabledDevs, kStoredBootOnly, disabled.bytes());
    Post();
    // With its last group the variable goes, and without it no legacy option is dropped.
    if (!firmware_.variables.Has(kLegacyDevOrder)) Post();
  }

  // The loop ends because Act takes at least one byte of input to pick its action.
  void Run() {
    while (input_.remaining_bytes() != 0) Act();
    Save();
    const Numbers enabled = CachedOrder(BootOptions());
    const Bytes groups = firmware_.variables.Value(kLegacyDevOrder);
    Post();
    // A boot may arrange the options anew, but the same ones must stay enabled, so the orders are
    // compared sorted.
    Check(Sorted(CachedOrder(BootOptions())) == Sorted(enabled));
    Check(firmware_.variables.Value(kLegacyDevOrder).size() == groups.size());

    // The boot above may still have had something to tidy up. From here on nothing has changed, so
    // another boot and save may write only the update count.
    firmware_.variables.ClearWrites();
    Post();
    Save();
    // The board counts every save.
    Check(firmware_.variables.non_volatile_writes() ==
          firmware_.variables.WritesTo(kSetupUpdateCount));
  }

 private:
  // Gives 0 to limit - 1, so limit must be at least 1. Once the input is used up it gives 0.
  uint8_t Below(uint8_t limit) { return input_.ConsumeIntegralInRange<uint8_t>(0, limit - 1); }
  BbsDeviceType SomeType() { return input_.ConsumeBool() ? BBS_HARDDISK : BBS_CDROM; }
  // Mostly empty. When Below(4) gives 3, up to 11 stray bytes follow the well-formed data, also in
  // odd numbers that make no whole entry.
  Bytes SomeBytes() { return input_.ConsumeBytes<uint8_t>(Below(4) == 3 ? Below(12) : 0); }

  // Draws 0 to 7: 7 becomes kMark, 6 is a number that SeedOption never fills, and the rest may
  // name an option. Some carry the disabled mark as well.
  uint16_t SomeNumber() {
    const uint16_t number = Below(kOptions + 2);
    if (number > kOptions) return kMark;
    return Below(8) == 7 ? number | kLegacyDisabledMark : number;
  }

  // Up to eight numbers for six options, so repeats and unknown numbers are common.
  Numbers SomeNumbers() {
    Numbers numbers(Below(9));
    for (uint16_t& number : numbers) number = SomeNumber();
    return numbers;
  }

  Bytes SomeGroups() {
    std::vector<LegacyDevOrderGroup> groups(Below(4));
    for (LegacyDevOrderGroup& group : groups) group = {SomeType(), SomeNumbers()};
    return ByteWriter().Append(LegacyGroupsBytes(groups)).Append(SomeBytes()).Take();
  }

  void SeedOption(uint16_t number) {
    // The firmware outlives the session, so an option left by an earlier input has to go first.
    // Kinds 0 and 1 then make a legacy option, 3 to 5 an ordinary one, and 2 leaves the number
    // free.
    DeleteVariable({NumberedVariableName(u"Boot", number).c_str(), EFI_GLOBAL_VARIABLE});
    const uint8_t kind = Below(6);
    if (kind < 2) SetLegacyOption(number, SomeType(), Below(6));
    if (kind > 2) SetBootOption(number, input_.ConsumeIntegral<uint8_t>() & kHidden);
  }

  // Enumeration can change the stored variables, so the cache is loaded after it.
  void Post() {
    EnumerateLoadOptions();
    LoadVariableCache();
    CheckStoredOrders();
  }

  void Save() {
    // Taken before the commit, so that the check below can tell whether the save kept the order
    // exactly, sequence included.
    const Numbers cached = CachedOrder(BootOptions());
    Check(CommitChangedVariables() == EFI_SUCCESS);
    Check(ArrayFrom<uint16_t>(CachedBytes(var::kBootOrder)) == cached);
    for (const BootOptionRecord& option : BootOptions().records) {
      // A visible option is active in its own variable exactly when the cached order holds it. If
      // 3 is missing from the order, Boot0003 must have lost kActive.
      const bool active = *StoredAttributes(u"Boot", option.number) & kActive;
      Check(option.IsHidden() || active == Holds(cached, option.number));
    }
    CheckStoredOrders();
  }

  void CheckStoredOrders() {
    Numbers listed;
    for (const BootOptionRecord& option : BootOptions().records) {
      // A legacy option without a group is listed, but has no place in the stored order.
      if (!option.lacks_group) listed.push_back(option.number);
      if (option.devices.empty()) continue;
      // An option with devices must have its group in the variable; value() fails if there is
      // none.
      Numbers stored = option.GroupIn(firmware_.variables.Value(kLegacyDevOrder)).value().entries;
      for (uint16_t& entry : stored) entry = BbsIndexOf(entry);
      Numbers devices;
      for (const LegacyDeviceEntry& device : option.devices) devices.push_back(device.bbs_index);
      Check(Sorted(stored) == Sorted(devices));
    }
    // Sorting leaves the sequence open, but a lost or doubled number still makes the two lists
    // differ.
    Check(Sorted(OrderIn(kBootOrder)) == Sorted(listed));
  }

  void Answer(VariableIndex order) {
    // Offsets reach 46 bytes, while SomeNumbers makes at most 16, so answers beyond the end of an
    // order are tried too.
    const size_t offset = Below(24) * sizeof(uint16_t);
    WriteCachedValue(order, offset, BytesOf(SomeNumber()));
  }

  void Prioritize(std::optional<BootEntry> entry) {
    if (!entry) return;
    SetBbsPrioritiesForBoot(*entry->option, SomeNumbers());
    BootLegacyDevice(*entry->option, entry->device);
  }

  void Act() {
    const std::function<void()> actions[] = {
        [&] { Answer(var::kBootOrder); },
        [&] { Answer(var::kLegacyDevOrder); },
        [&] { SelectBbsOption(Below(3)); },
        [&] { DeleteBootOption(SomeNumber()); },
        [&] { ReplaceCachedVariable(var::kBootOrder, ElementBytes(SomeNumbers())); },
        [&] { ReplaceCachedVariable(var::kLegacyDevOrder, SomeGroups()); },
        [&] { SortLegacyDevOrderByBootOrder(Caches().edited[var::kLegacyDevOrder], SomeGroups()); },
        [&] { IsBootEntryDisabled(Below(12)); },
        [&] { Prioritize(FindBootEntry(Below(12))); },
        [&] { LoadVariableCache(); },
        [&] { Save(); },
    };
    // A new action in the list is reached without further change, but the same input then picks
    // other actions than before.
    actions[Below(std::size(actions))]();
  }

  FuzzedDataProvider& input_;
  FakeFirmware& firmware_;
};

}  // namespace
}  // namespace orvo::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Built with the first input and never reset, so the Session constructor has to set anew what
  // its checks depend on.
  static orvo::test::Machine machine;
  orvo::test::Session(machine, input).Run();
  return 0;
}
