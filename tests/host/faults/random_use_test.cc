// Keys and clicks at random, from POST on and through resets. The sanitizers and the fake firmware
// judge them. ORVO_RANDOM_EVENTS and ORVO_RANDOM_SEED in the environment make other runs.

#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <random>

#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "forms/model/lookup.h"
#include "platform/protocols/password_record.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/tree/session_state.h"
#include "tests/host/faults/whole_machine.h"

namespace orvo::test {
namespace {

// The driver's pool is the host's heap here.
size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }

class RandomUser {
 public:
  RandomUser(WholeMachine& machine, std::mt19937& random) : machine_(machine), random_(random) {}

  void Act() {
    // Stop a loop that never ends, whether it lets time pass or not.
    machine_.firmware.events.time_limit = machine_.firmware.events.now() + Seconds(600);
    alarm(kSecondsToHang);
    const size_t choice = Below(100);
    if (choice < 70) {
      PressKey();
    } else if (choice < 82) {
      ClickText();
    } else {
      UsePointer();
    }
    machine_.firmware.events.Advance(Milliseconds(OneIn(10) ? 700 : 30));
    machine_.Turn();
    if (AsksToLeave() && !OneIn(50)) machine_.Press(SCAN_ESC);
    machine_.DropRecords();
    alarm(0);
  }

 private:
  static constexpr unsigned kSecondsToHang = 300;

  size_t Below(size_t limit) { return random_() % limit; }
  bool OneIn(size_t count) { return Below(count) == 0; }
  auto OneOf(const auto& items) { return items[Below(std::size(items))]; }
  Point Anywhere() { return {static_cast<int>(Below(1024)), static_cast<int>(Below(768))}; }

  void PressKey() {
    constexpr KeyData kUsual[] = {Key(SCAN_DOWN), Key(SCAN_DOWN),  Key(SCAN_DOWN), Key(SCAN_DOWN),
                                  Key(SCAN_UP),   Key(u'\r'),      Key(u'\r'),     Key(u'\r'),
                                  Key(SCAN_LEFT), Key(SCAN_RIGHT), Key(u'\t'),     Key(SCAN_ESC)};
    constexpr std::u16string_view kCharacters = u"0123456789+-+-  \b\baeFz.:\\%\u00DF\u4E2D";
    if (!OneIn(4)) return machine_.Press(OneOf(kUsual));
    const uint32_t modifiers = OneIn(8) ? 1 << Below(6) : 0;
    if (OneIn(2)) return machine_.Press(Key(OneOf(kCharacters), modifiers));
    const auto key = static_cast<ScanCode>(SCAN_UP + Below(SCAN_ESC));
    // A screenshot takes long.
    if (key != SCAN_F12 || OneIn(4)) machine_.Press(Key(key, modifiers));
  }

  // Most of what can be worked has a text.
  void ClickText() {
    if (!machine_.IsInSetup()) return;
    const std::vector<std::u16string> texts = machine_.Texts();
    if (!texts.empty()) machine_.Click(*machine_.FindText(OneOf(texts)));
  }

  void UsePointer() {
    if (!machine_.IsInSetup()) return;
    switch (Below(8)) {
      case 0:
        return machine_.DoubleClick(Anywhere());
      case 1:
        return machine_.Drag(Anywhere(), Anywhere());
      case 2:
        return machine_.Wheel(static_cast<int>(Below(7)) - 3);
      case 3:
        return machine_.MoveTo(Anywhere());
      case 4:
        // It stays down while the next keys come.
        return machine_.PressButton(OneIn(2) ? PointerButtons::kPrimary
                                             : PointerButtons::kSecondary);
      default:
        return machine_.Click(Anywhere());
    }
  }

  bool AsksToLeave() {
    if (!machine_.IsInSetup() || IsEitherModeShown()) return false;
    return std::ranges::any_of(
        std::array{Text::kSaveAndExitQuestion, Text::kSaveAndResetQuestion,
                   Text::kExitWithoutSavingQuestion, Text::kResetWithoutSavingQuestion},
        [this](Text question) { return machine_.Shows(TextOf(question)); });
  }

  WholeMachine& machine_;
  std::mt19937& random_;
};

// Nobody knows a password that was typed at random.
Nvram WithoutPasswords(Nvram nvram) {
  std::erase_if(nvram,
                [](const StoredVariable& stored) { return stored.Is(kSetupEngineVariable); });
  return nvram;
}

TEST(RandomUseTest, KeysAndClicksLeaveItSound) {
  constexpr size_t kEventsBetweenReports = 500;
  // With every page built and every cache full it is about 32 MiB, the fake screen included.
  constexpr size_t kLargestHeap = 40 << 20;
  const size_t events = Knob("ORVO_RANDOM_EVENTS", 1500);
  std::mt19937 random(Knob("ORVO_RANDOM_SEED", 1));
  Nvram nvram;
  for (size_t event = 0, boot = 1; event < events && !HasFailure(); ++boot) {
    WholeMachine machine(nvram);
    machine.os_returns = true;
    machine.PowerOn(/*press_del=*/true);
    ASSERT_TRUE(machine.IsInSetup()) << "in boot " << boot;
    RandomUser user(machine, random);
    while (event < events && machine.IsRunning()) {
      user.Act();
      if (++event % kEventsBetweenReports != 0) continue;
      std::cout << "event " << event << ", boot " << boot << ", heap " << HeapInUse() << std::endl;
      EXPECT_LT(HeapInUse(), kLargestHeap);
    }
    nvram = WithoutPasswords(machine.nvram());
  }
}

TEST(RandomUseTest, PagesThatAreOpenedAgainTakeNoMoreMemory) {
  WholeMachine machine;
  machine.PowerOn(/*press_del=*/true);
  const auto heap_after_tours = [&machine](int tours) {
    for (int tour = 0; tour < tours; ++tour) {
      machine.DropRecords();
      machine.Tour();
    }
    machine.Settle();
    return HeapInUse();
  };
  // For the glyphs of another time on the clock, and the fake firmware's own records.
  constexpr size_t kSlack = 8 * 1024;
  const size_t warm = heap_after_tours(2);
  EXPECT_LT(heap_after_tours(static_cast<int>(Knob("ORVO_TOURS", 3))), warm + kSlack);
}

TEST(RandomUseTest, FormsOpenedOneAfterAnotherKeepTheMemoryOfAFew) {
  WholeMachine machine;
  machine.PowerOn(/*press_del=*/true);
  if (!IsAdvancedModeShown()) machine.Press(SCAN_F7);
  ASSERT_TRUE(IsAdvancedModeShown());
  const auto open = [&machine](size_t page) {
    if (const ControlRecord* question = GetPageControl(page, 0)) GoToQuestion(*question);
    machine.Turn();
  };
  const auto heap_after_opening = [&machine, &open](size_t first, size_t end) {
    for (size_t page = first; page < end; ++page) open(page);
    machine.DropRecords();
    machine.Settle();
    return HeapInUse();
  };
  // The tabs on the strip keep their rows whatever was opened since.
  for (const Ref<PageNode>& tab : NodeOfWindow(WindowNode::kFormStrip).children) {
    open(tab->item.page);
  }
  constexpr size_t kFew = 8;
  const size_t pages = Tables().pages.size();
  ASSERT_GT(pages, 4 * kFew);
  const size_t few = heap_after_opening(0, kFew);
  std::cout << "heap after " << kFew << " forms " << few << std::endl;
  const size_t all = heap_after_opening(kFew, pages);
  std::cout << "heap after all " << pages << " forms " << all << std::endl;
  constexpr size_t kSlack = 1 << 20;
  EXPECT_LT(all, few + kSlack);
}

}  // namespace
}  // namespace orvo::test
