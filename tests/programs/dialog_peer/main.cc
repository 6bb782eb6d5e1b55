// Another driver's use of the post-screen protocol. Each answer is logged as "peer: NAME STATUS
// VALUES". Run during POST it shows messages and boxes; started as a boot option, when menus are
// allowed, it shows the pop-ups.
#include <string>
#include <vector>

#include "core/strings/format.h"
#include "core/strings/hii_strings.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/debug.h"
#include "platform/runtime/image.h"
#include "platform/uefi/console.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "tests/programs/dialog_peer/peer.forms.h"

namespace orvo {
namespace {

// ShowMenu overwrites entries 2 and 3 of its list, so this must stay at 4 or more.
constexpr uint16_t kMenuItems = 30;

void ShowMessages(const PostScreenProtocol& screen) {
  constexpr Pixel kWhite{0xFF, 0xFF, 0xFF};
  DebugPrint("peer: state %d\n", screen.GetPostState());
  DebugPrint("peer: text %r\n", screen.DrawPostText(u"Drawn", 0, 0, {}, kWhite, {}));
  DebugPrint("peer: bar %r\n", screen.InitProgressBar(10, 10, 200, 12, 10));
  DebugPrint("peer: step %r\n", screen.StepProgressBar());
  DebugPrint("peer: switch %r\n", screen.SwitchToPostScreen());

  uint8_t attribute = 0;
  // EFI_YELLOW is 14, so the log reads "attribute 14" if the colour comes back unchanged, and 0 if
  // the getter writes nothing.
  screen.SetPostMessageAttribute(EFI_YELLOW);
  screen.GetPostMessageAttribute(&attribute);
  DebugPrint("peer: attribute %d\n", attribute);
  DebugPrint("peer: message %r\n", screen.DisplayPostMessage(u"A message of POST"));

  size_t column = 0;
  size_t row = 0;
  screen.SetCursorPosition(40, 15);
  screen.DisplayPostMessageEx(u"Beneath", PostMessageMode::kAtCursor);
  // The position is read after the message, so the log tells whether drawing at the cursor moved
  // it on from 40, 15.
  screen.GetCursorPosition(&column, &row);
  DebugPrint("peer: cursor %d %d\n", column, row);
}

// The button starts as kNoButtonChosen, so the log has a defined value even when the box ends
// without writing one.
void Ask(const PostScreenProtocol& screen, const char16_t* text, BoxType type) {
  uint8_t button = kNoButtonChosen;
  const EFI_STATUS status = screen.DisplayMessageBox(u"Question", text, type, &button);
  DebugPrint("peer: box %r %d\n", status, button);
}

void ShowMessageBoxes(const PostScreenProtocol& screen) {
  Ask(screen, u"The same box twice", BoxType::kOk);
  Ask(screen, u"The same box twice", BoxType::kOk);
  Ask(screen, u"Go on?", BoxType::kOkCancel);
  {
    // As from an event's notify function, which may not wait.
    const ScopedTpl level(TPL_CALLBACK);
    // The raised level ends with these braces, so the next box runs at the program's own level
    // again.
    Ask(screen, u"Keep the settings that were found on this drive, or start afresh?",
        BoxType::kYesNo);
  }
  Ask(screen, u"Only ESC ends this", BoxType::kNoButtons);
}

void ShowInfoBox(const PostScreenProtocol& screen) {
  EFI_EVENT timer = nullptr;
  DebugPrint("peer: info %r\n", screen.DisplayInfoBox(u"Notice", u"Gone in a moment", 3, &timer));
}

void ShowBoxesWithOptions(const PostScreenProtocol& screen) {
  constexpr EFI_STRING_ID kButtons[] = {StringId(Text::kYes), StringId(Text::kNo),
                                        StringId(Text::kCancel)};
  constexpr DialogKey kKeys[] = {{SCAN_F10}};
  uint8_t button = kNoButtonChosen;
  DialogKey key;
  // The caller's button labels go in as string ids with their count. There are no extra keys here,
  // hence the null list and the 0.
  EFI_STATUS status = screen.DisplayMessageBoxEx(
      u"Warning", u"One of three", nullptr, kWarningBox | kClearScreenFirst,
      BoxType::kCallerButtons, kButtons, std::size(kButtons), nullptr, 0, &button, &key);
  DebugPrint("peer: buttons %r %d\n", status, button);
  // Now the lists change places: no buttons, one key. The button variable may still hold the first
  // box's answer, so the scan code is logged instead, which is 20 for F10.
  status = screen.DisplayMessageBoxEx(u"Keys", u"One key only", u"F10: go on",
                                      kWhiteOnGreenBox | kClearScreenFirst, BoxType::kNoButtons,
                                      nullptr, 0, kKeys, std::size(kKeys), &button, &key);
  DebugPrint("peer: keys %r %d\n", status, key.scan_code);
}

// Stands at each stage until a key comes. An override reports none.
void ShowProgress(const PostScreenProtocol& screen) {
  // Bounds each stage, so the program goes on by itself when nobody presses a key.
  constexpr size_t kMostUpdates = 2000;
  using enum ProgressOperation;
  // Opening fills this handle, and the updates and the closing call pass it on. If it is still
  // null after opening, each stage makes one update instead of up to 2000.
  void* box = nullptr;
  screen.DisplayProgressBox(kOpen, u"Progress", u"Copying the files to the drive", u"ESC: stop", 0,
                            &box, nullptr);
  DialogKey key;
  // The stage at 40 passes no new text. The one at 250 is past 100, so it passes "Done" as well.
  for (const size_t percent : {40, 250}) {
    // Without this, the key that ended the stage at 40 would end the next one before its first
    // update.
    key = {};
    for (size_t i = 0; i < (box != nullptr ? kMostUpdates : 1) && key == DialogKey{}; ++i) {
      screen.DisplayProgressBox(kUpdate, nullptr, percent > 100 ? u"Done" : nullptr, nullptr,
                                percent, &box, &key);
    }
  }
  const EFI_STATUS status =
      screen.DisplayProgressBox(kClose, nullptr, nullptr, nullptr, 0, &box, nullptr);
  // Closing takes no key, so this is the scan code from the stage at 250. It is 0 if no key came.
  DebugPrint("peer: progress %r %d\n", status, key.scan_code);
}

// Owns the package list that holds the pop-ups' strings, from constructor to destructor. Copying
// is barred because two copies would remove the same list twice. The screen is kept by reference
// and must outlive the object.
class Popups {
 public:
  explicit Popups(const PostScreenProtocol& screen) : screen_(screen) {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    database->NewPackageList(database, test::peer_forms::kPackageList, nullptr, &package_);
  }
  Popups(const Popups&) = delete;
  Popups& operator=(const Popups&) = delete;
  ~Popups() {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    database->RemovePackageList(database, package_);
  }

  void ShowMenu() const {
    std::vector<PopupMenuItem> items;
    for (uint16_t i = 0; i < kMenuItems; ++i) {
      // Menu texts are passed as string ids, so each label, "Item 00" to "Item 29", is first added
      // to the package list.
      items.push_back({.text = Add(FormatWideUnbounded(u"Item %02d", i))});
    }
    // The separator mark replaces the id of "Item 02". With the disabled entry after it, two
    // special entries lie between items 1 and 4.
    items[2].text = PopupMenuItem::kSeparator;
    items[3].state = PopupItemState::kDisabled;
    uint16_t index = 1;
    const EFI_STATUS status =
        screen_.DisplayPopupMenu(package_, Add(u"Choose"), Add(u"Arrows move\r\nEnter takes"),
                                 items.data(), kMenuItems, &index);
    DebugPrint("peer: menu %r %d\n", status, index);
  }

  void ShowFields() const {
    // One element more than max_length in both arrays, for the terminating null: 8 + 1 and 4 + 1.
    char16_t name[9] = u"Old";
    char16_t code[5] = u"";
    PopupFieldItem fields[] = {
        {.prompt = Add(u"Name"), .max_length = 8, .input = FieldInput::kLetters, .value = name},
        {.prompt = Add(u"Code"),
         .max_length = 4,
         .input = FieldInput::kDigits,
         .masked = 1,
         .value = code},
    };
    const EFI_STATUS status = screen_.DisplaySelectionPopup(package_, Add(u"Sign in"), fields,
                                                            std::size(fields), nullptr);
    // The plus turns each array into a pointer, which is what %s reads.
    DebugPrint("peer: fields %r %s %s\n", status, +name, +code);
  }

 private:
  // A text that cannot be added gets id 0, which HII gives to no string.
  EFI_STRING_ID Add(const std::u16string& text) const {
    return AddStringInPackageLanguages(package_, text).value_or(0);
  }

  const PostScreenProtocol& screen_;
  EFI_HII_HANDLE package_ = nullptr;
};

}  // namespace

EFI_STATUS ImageMain() {
  const auto* screen = LocateProtocol<PostScreenProtocol>();
  if (screen == nullptr) return EFI_NOT_FOUND;
  const Popups popups(*screen);
  if (screen->GetPostState() == PostState::kBooting) {
    popups.ShowMenu();
    popups.ShowFields();
    ShowBoxesWithOptions(*screen);
    ShowProgress(*screen);
    // Halting wakes at each interrupt, so the loop halts again. This path never returns, and the
    // package list stays registered.
    for (;;) asm volatile("hlt");
  }
  ShowMessages(*screen);
  ShowMessageBoxes(*screen);
  // Asked for outside kBooting too, so the log also shows how the driver answers a menu during
  // POST.
  popups.ShowMenu();
  ShowInfoBox(*screen);
  return EFI_SUCCESS;
}

}  // namespace orvo
