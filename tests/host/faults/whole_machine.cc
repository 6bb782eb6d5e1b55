/*
 * Runs the whole driver on fake firmware, as a machine that tests can power on, use by keys and
 * clicks, and switch off. The constructor fills the variables and puts itself between the driver
 * and the variable services, to note what is asked for and what is refused. PowerOn then starts
 * the board's services and the driver, and the tours work on the setup it has reached. What
 * nvram() returns can be given to the next machine, which makes a chain of boots.
 */
#include "tests/host/faults/whole_machine.h"

#include <cstdlib>

#include "core/engine/engine_state.h"
#include "core/post/post_end.h"
#include "core/strings/hii_strings.h"
#include "core/variables/variable_index.h"
#include "forms/model/lookup.h"
#include "platform/uefi/hob.h"
#include "refboard/gui/screen_keyboard.h"
#include "refboard/modules/hash_service.h"
#include "refboard/outside/switches.h"
#include "refboard/profile/user_profile.h"
#include "refboard/simulation/chipset.h"
#include "refboard/simulation/fan_chip.h"
#include "refboard/simulation/memory_modules.h"
#include "refboard/simulation/readings.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/advanced/window.h"
#include "setup_app/start/start_page.h"
#include "setup_app/tree/session_state.h"

// In place of the virtual machine's device: no switch is set.
orvo::Buffer orvo::refboard::SwitchBytes(std::string_view) { return {}; }

namespace orvo::test {
namespace {

constexpr uint16_t kOptions[] = {1, 2, 3};
constexpr uint16_t kLegacyOption = 4;

// PowerOn calls these in this order and does not look at their status.
constexpr EFI_STATUS (*kBoardServices[])() = {
    refboard::StartBoardRegisters, refboard::StartMemoryModules,  refboard::StartMemoryProfile,
    refboard::StartFanChip,        refboard::StartFanTuning,      refboard::StartReadings,
    refboard::StartSensors,        refboard::StartVoltageSources, refboard::StartBoardData,
    refboard::StartHashService,    refboard::StartUserProfile,    refboard::StartScreenKeyboard,
};

void SeedNewMachine() {
  for (const uint16_t number : kOptions) SetBootOption(number);
  SetLegacyOption(kLegacyOption, BBS_HARDDISK);
  SetLegacyGroups({{BBS_HARDDISK, {0, 1}}});
  SetOrder(kBootOrder, {1, 2, 3, kLegacyOption});
  SetDriverOption(1);
  SetOrder(kDriverOrder, {1});
  // Its checksum is wrong, which only shows once it has been read.
  constexpr uint32_t kOneKey = 1u << 30;
  // Laid out as an EFI_KEY_OPTION: the count of one key in the top two bits, a checksum of 0, boot
  // option 3, then F9 without a character.
  Firmware().variables.Set({u"Key0001", EFI_GLOBAL_VARIABLE}, kStoredRuntime,
                           ByteWriter().U32(kOneKey).U32(0).U16(3).U16(SCAN_F9).U16(0).Take());
  // The shortest prompt.
  const auto& timeout = refboard::board_forms::kVariables[var::kPromptTimeout];
  Firmware().variables.Set({timeout.name, timeout.guid}, timeout.attributes, uint16_t{1});
}

}  // namespace

// A value that does not begin with a number makes std::stoul throw, so a mistyped setting does not
// quietly run with the default.
size_t Knob(const char* name, size_t when_unset) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::stoul(value) : when_unset;
}

FirmwareOwner::~FirmwareOwner() {
  for (const std::string& problem : firmware.Shutdown()) ADD_FAILURE() << problem;
}

WholeMachine::WholeMachine(const Nvram& nvram) {
  // Empty stands for a new machine, so a caller cannot ask for one without any variables.
  if (nvram.empty()) SeedNewMachine();
  for (const StoredVariable& stored : nvram) {
    firmware.variables.Set({stored.name.c_str(), stored.vendor}, stored.attributes, stored.value);
  }
  // Added for a given nvram too, since its boot options may name these programs. The legacy option
  // has none.
  for (const uint16_t number : kOptions) {
    firmware.images.Add(ProgramPath(number).view(), [this, number] { return RunOs(number); });
  }
  stick_.files[u"\\notes\\a.txt"] = {'a'};
  sample_.Start();
  // Hooked in last: variables set or read up to here leave no trace in asked_for or refused.
  firmware.runtime.GetVariable = Serve<&WholeMachine::GetVariable>::Call;
  firmware.runtime.SetVariable = Serve<&WholeMachine::SetVariable>::Call;
}

WholeMachine::~WholeMachine() {
  // The driver is stopped first, and faults are cleared so that none strikes during the teardown.
  // The services go back last, because the hooks lead to this object, which is about to be gone.
  Abandon();
  firmware.faults.Clear();
  ReleaseModuleStates();
  firmware.runtime = store_;
}

void WholeMachine::PowerOn(bool press_del) {
  for (const auto start : kBoardServices) start();
  EnterThrough([]() -> EFI_STATUS {
    // The platform calls again when a quick boot has come to nothing.
    for (;;) HandlePostEnd();
  });
  // Bounds the wait for a machine that reaches neither the setup nor an end. Nothing is reported
  // then, so callers check IsInSetup, booted or WasReset themselves.
  constexpr int kSteps = 30;
  for (int step = 0; step < kSteps && IsRunning() && !IsInSetup(); ++step) {
    if (press_del) Press(SCAN_DELETE);
    if (!IsInSetup()) Wait(100);
  }
}

void WholeMachine::MakeUpdateBoot() {
  hobs_.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, 56}, 9, BOOT_ON_FLASH_UPDATE});
  // Ends the list. The table installed next points into the bytes of hobs_, so no block may be
  // written after that.
  hobs_.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, 8});
  Boot().InstallConfigurationTable(&EFI_HOB_GENERIC_HEADER::kGuid,
                                   const_cast<uint8_t*>(hobs_.bytes().data()));
}

Nvram WholeMachine::nvram() const {
  Nvram kept = firmware.variables.all();
  std::erase_if(kept, [](const StoredVariable& stored) {
    return !(stored.attributes & EFI_VARIABLE_NON_VOLATILE);
  });
  return kept;
}

bool WholeMachine::IsInSetup() const {
  return IsRunning() && Engine().InSetup && Engine().PostState == PostState::kInSetup;
}

// Presses Escape until a main window shows, and answers Yes where a tool asks whether to leave.
// False means that the setup was left on the way or that 20 presses were not enough.
bool WholeMachine::BackOut() {
  constexpr int kMostPresses = 20;
  for (int presses = 0; presses < kMostPresses && IsInSetup(); ++presses) {
    if (IsEitherModeShown()) return true;
    const bool asks_to_leave =
        std::ranges::any_of(std::array{Text::kFlashLeaveQuestion, Text::kProfileLeaveQuestion},
                            [this](Text question) { return Shows(TextOf(question)); });
    asks_to_leave ? ClickText(TextOf(Text::kYes)) : Press(SCAN_ESC);
  }
  return false;
}

void WholeMachine::Tour() {
  // F7 changes the mode at the end of each pass, so the advanced part gets its turn whichever mode
  // is shown at first, and the second F7 leads back to that mode.
  for (int mode = 0; mode < 2; ++mode) {
    if (IsAdvancedModeShown()) {
      for (size_t page = 0; page < Tables().pages.size(); ++page) {
        if (const ControlRecord* first = GetPageControl(page, 0)) GoToQuestion(*first);
        Turn();
      }
      // Each key is backed out of with Escape, so the question that F10 brings up is not accepted
      // here.
      for (const ScanCode key : {SCAN_F3, SCAN_F6, SCAN_F9, SCAN_F10}) {
        Press(key);
        EXPECT_TRUE(BackOut());
      }
      OpenStartPage();
      Turn();
      ShowAdvancedWindow();
      Turn();
      if (Shows(u"Last Modified")) ClickText(u"Last Modified");
      EXPECT_TRUE(BackOut());
      TourTools();
    }
    Press(SCAN_F7);
  }
}

void WholeMachine::TourTools() {
  namespace board = refboard::board_forms;
  const PageRecord* tools = FindPageByFormsetAndForm(board::kFormsetGuid, board::form::kTools);
  ASSERT_NE(tools, nullptr);
  const auto open = [this, tools](EFI_STRING_ID prompt) {
    const auto row = std::ranges::find(tools->controls, prompt, &ControlRecord::prompt);
    // A failed ASSERT returns from this lambda alone; TourTools goes on with its next step.
    ASSERT_NE(row, tools->controls.end());
    GoToQuestion(**row);
    Press(u'\r');
  };
  open(board::text::kBiosUpdate);
  // The choice of a method comes first, unless the board has no update from the Internet.
  const std::u16string via_internet = TextOf(Text::kUpdateViaInternet);
  const std::u16string offline = TextOf(Text::kInternetOffline);
  if (Shows(via_internet)) {
    ClickText(via_internet);
    ClickText(via_internet);
  } else if (Shows(offline)) {
    ClickText(offline);
  }
  // Unless the network stack is to be enabled first, which would reset.
  if (Shows(TextOf(Text::kSelectConnectionType))) {
    ClickText(TextOf(Text::kDhcp));
    ClickText(TextOf(Text::kNext));
  }
  EXPECT_TRUE(BackOut());
  open(board::text::kUserProfile);
  // The listing of every setting, then a profile, which is loaded back.
  for (const uint32_t modifiers : {EFI_LEFT_CONTROL_PRESSED, 0u}) {
    Press(Key(SCAN_F2, modifiers));
    Type(u"tour\r");
    Press(u'\r');
  }
  if (Shows(u"tour.CMO")) {
    ClickText(u"tour.CMO");
    ClickText(TextOf(Text::kYes));
    Press(u'\r');
  }
  EXPECT_TRUE(BackOut());
}

void WholeMachine::DropRecords() {
  constexpr size_t kLargestKeptFile = 100'000;
  firmware.screen.ClearBlts();
  firmware.variables.ClearWrites();
  // A file that is open must not be erased under its user, so the files wait for a later call.
  if (stick_.open_files != 0) return;
  std::erase_if(stick_.files,
                [](const auto& file) { return file.second.size() > kLargestKeptFile; });
}

EFI_STATUS WholeMachine::GetVariable(const char16_t* name, const EFI_GUID* vendor,
                                     uint32_t* attributes, size_t* size, void* data) {
  const auto is_it = [&](const StoredVariable& known) { return known.Is({name, *vendor}); };
  // Noted before the store answers, so absent variables are listed too. The usual pair of calls,
  // one for the size and one for the data, gives one entry.
  if (std::ranges::none_of(asked_for, is_it)) asked_for.push_back({name, *vendor});
  return store_.GetVariable(name, vendor, attributes, size, data);
}

EFI_STATUS WholeMachine::SetVariable(const char16_t* name, const EFI_GUID* vendor,
                                     uint32_t attributes, size_t size, const void* data) {
  const EFI_STATUS status = store_.SetVariable(name, vendor, attributes, size, data);
  // Keeps the name from the latest write that failed with a device error, the status that the
  // failed-write tests inject. Other errors are passed on without a note.
  if (status == EFI_DEVICE_ERROR) refused = name;
  return status;
}

EFI_STATUS WholeMachine::RunOs(uint16_t number) {
  // The first program started is the one that counts: if option 1 returns and option 2 runs after
  // it, booted stays 1. Unless os_returns is set, the program ends in a shutdown and hands nothing
  // back to the boot order.
  if (!booted) booted = number;
  if (!os_returns) Runtime().ResetSystem(EfiResetShutdown, EFI_SUCCESS, 0, nullptr);
  return EFI_SUCCESS;
}

}  // namespace orvo::test
