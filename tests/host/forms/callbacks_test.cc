/*
 * These tests follow a value between the setup's cache, the sample driver's callback and the form
 * browser protocol. An edit by prompt is shown to the driver, which logs it and may change or
 * refuse it, and a pressed button may ask for its form to be submitted, discarded or left. In the
 * other direction a driver writes into the cache through BrowserCallback, or opens the setup
 * through SendForm. The front end is a fake that records its calls, and `front_end.shown` decides
 * which form a request applies to. The last tests cover dates, which go to the cache or to the
 * machine's alarm.
 */
#include "core/engine/engine_state.h"
#include "core/seams/graphical_setup.h"
#include "forms/browser/browser_data.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/dynamic/dynamic_formsets.h"
#include "forms/parse/formset_list.h"
#include "forms/questions/values.h"
#include "platform/runtime/module_state.h"
#include "tests/host/forms/forms_test.h"
#include "tests/host/forms/neighbour.forms.h"

namespace orvo::test {
namespace {

namespace offset = sample_forms::offset;

constexpr VariableName kBuffer{u"SampleBuffer", sample_forms::kFormsetGuid};

class CallbacksTest : public FormsTest {
 protected:
  // The whole buffer, found through one of the questions in it, so that a test also notices a byte
  // changed next to the one it meant.
  static Bytes CachedBuffer() { return ToBytes(CachedBytes(Control(u"Mode").variable)); }

  // The size is in bytes and counts the terminator. The text is taken by value because the
  // protocol wants a pointer to characters that may be written.
  static EFI_STATUS BrowserWrite(std::u16string text, const VariableName& variable = kBuffer) {
    size_t size = TerminatedBytes(text).size();
    return BrowserCallback(&size, text.data(), false, &variable.vendor, variable.name);
  }
};

TEST_F(CallbacksTest, TheDriverSeesTheOldValueInTheBrowserAndMayChangeOrRefuseTheNew) {
  Bytes expected = CachedBuffer();
  // The driver turns 99 into 50, and so CHANGED already reports 50. The 13 is refused, has no
  // CHANGED after it and leaves the 50 in place.
  EXPECT_EQ(Set(u"Level", 99), EFI_SUCCESS);
  EXPECT_EQ(Set(u"Level", 13), EFI_ACCESS_DENIED);
  EXPECT_THAT(SampleLog(), ElementsAre("CHANGING level 99, type 0, browser has 3",
                                       "CHANGED level 50, type 0, browser has 50",
                                       "CHANGING level 13, type 0, browser has 50"));
  // Besides correcting Level, the driver writes the same number to Mirror; the rest of the buffer
  // must stay as it was.
  expected[offset::kBufferLevel] = expected[offset::kBufferMirror] = 50;
  EXPECT_EQ(CachedBuffer(), expected);
}

TEST_F(CallbacksTest, ADriverThatDoesNotCareAccepts) {
  EXPECT_EQ(Set(u"Quiet", 1), EFI_SUCCESS);
  EXPECT_THAT(SampleLog(), ElementsAre("CHANGING quiet 1", "CHANGED quiet 1"));
  EXPECT_EQ(Value(u"Quiet"), 1);
}

TEST_F(CallbacksTest, OpeningAndRetrievingChangeNothing) {
  Set(u"Quiet", 1);
  // The length is given because the literal would otherwise end at the inner NUL. The b behind it
  // would be lost if a callback's text were written back up to its terminator.
  Type(u"Secret", std::u16string(u"a\0b", 3));
  const Bytes before = CachedBuffer();
  // The two edits have raised the flag, so it is lowered to see whether the callbacks raise it
  // again.
  Engine().ValuesChanged = false;
  for (const auto action : {EFI_BROWSER_ACTION_FORM_OPEN, EFI_BROWSER_ACTION_RETRIEVE}) {
    RunAllControlCallbacks(action);
  }
  EXPECT_EQ(CachedBuffer(), before);
  EXPECT_FALSE(Engine().ValuesChanged);
}

TEST_F(CallbacksTest, TextsTravelInOneStringThatKeepsNoPassword) {
  const EFI_STRING_ID next = NextStringId(sample->forms());
  EXPECT_EQ(Type(u"Label", u"12345678"), EFI_SUCCESS);
  EXPECT_EQ(Type(u"Secret", u"hunter"), EFI_SUCCESS);
  EXPECT_THAT(SampleLog(), ElementsAre("CHANGING label 12345678", "CHANGING secret of length 6"));
  EXPECT_EQ(TextInField<char16_t>(Clip(ByteView(CachedBuffer()), offset::kBufferSecret)),
            u"hunter");

  // Two texts have gone through the driver without using up a string id. The loop then looks
  // through the ids in use, from 1 because 0 names no string, for a password left behind.
  EXPECT_EQ(NextStringId(sample->forms()), next);
  for (EFI_STRING_ID id = 1; id < next; ++id) EXPECT_NE(TextOf(sample->forms(), id), u"hunter");
}

TEST_F(CallbacksTest, AFormIsSubmittedOrDiscardedWithoutTheFormsAboveIt) {
  // Floor is on the shown form and Mode is not. So Apply stores the 9 of Floor, while the stored
  // Mode remains 1 and its edit, 2, waits in the cache.
  front_end.shown = PageOf(u"Floor").number;
  Set(u"Mode", 2);
  Set(u"Floor", 9);
  Press(u"Apply");
  EXPECT_THAT(front_end.calls, IsEmpty());
  const Bytes saved = firmware.variables.Value(kSampleSaved);
  EXPECT_EQ(std::tuple(saved.at(offset::kBufferMode), saved.at(offset::kBufferFloor)),
            std::tuple(1, 9));
  EXPECT_EQ(Value(u"Mode"), 2);

  SampleLog();
  // Nothing on the form has changed since Apply, so nothing is routed, but the form is still left.
  Press(u"Apply and Leave");
  EXPECT_THAT(SampleLog(), IsEmpty());
  Set(u"Floor", 10);
  Press(u"Discard and Leave");
  EXPECT_EQ(std::tuple(Value(u"Mode"), Value(u"Floor")), std::tuple(2, 9));
  EXPECT_THAT(front_end.calls, ElementsAre("back", "back"));

  // The first form links to the second.
  front_end.shown = PageOf(u"Mode").number;
  // Seen from the first form, a discard also reaches the form below it: Mode returns to 1 and
  // Floor to 9.
  Set(u"Floor", 10);
  ApplyActionRequest(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD);
  EXPECT_EQ(std::tuple(Value(u"Mode"), Value(u"Floor")), std::tuple(1, 9));
}

TEST_F(CallbacksTest, AFormThatCannotBeSubmittedSaysSoAndStaysWithItsEdits) {
  front_end.shown = PageOf(u"Floor").number;
  // This stores 8, so a 9 at the end can be nothing but the edit that failed to be saved, not a
  // value read back.
  Set(u"Floor", 8);
  Press(u"Apply");
  Set(u"Floor", 9);
  firmware.variables.Protect(kSampleSaved);
  Press(u"Apply and Leave");
  EXPECT_THAT(boxes, ElementsAre(testing::HasSubstr("Not all settings could be saved")));
  EXPECT_THAT(front_end.calls, IsEmpty());
  EXPECT_EQ(Value(u"Floor"), 9);
}

TEST_F(CallbacksTest, ASignalledQuestionIsReadAnewOnlyFromTheMainLoop) {
  Set(u"Floor", 9);
  Press(u"Tick");
  EXPECT_EQ(Value(u"Ticks"), 0);
  // Pressing the button just signals the question. The new value arrives with this call, which
  // must leave the unsaved 9 of Floor alone.
  ApplyPackageNotifications();
  EXPECT_EQ(std::tuple(Value(u"Ticks"), Value(u"Floor")), std::tuple(1, 9));

  SampleLog();
  EXPECT_EQ(RefreshControlValue(Control(u"Quiet")), EFI_SUCCESS);
  EXPECT_THAT(SampleLog(), ElementsAre("RETRIEVE quiet 0"));
}

TEST_F(CallbacksTest, BrowserCallbackAppliesBlocksInPlaceOrNotAtAll) {
  // Outside a call to the driver a write is turned away, even when its text is in order.
  EXPECT_EQ(BrowserWrite(u"OFFSET=0&WIDTH=1&VALUE=02"), EFI_UNSUPPORTED);

  // Marks a driver's callback as running until the end of the test, without which the writes below
  // would be unsupported too.
  const DriverCall call;
  Bytes expected = CachedBuffer();
  // In the first text the first block is good and the second lies past the end, so a write that
  // applied blocks as it read them would change byte 0. In the third, adding the width 2 to the
  // offset would wrap round to 1 and seem to fit.
  for (const char16_t* text :
       {u"OFFSET=0&WIDTH=1&VALUE=02&OFFSET=400&WIDTH=1&VALUE=02", u"OFFSET=0&WIDTH=1",
        u"OFFSET=FFFFFFFFFFFFFFFF&WIDTH=2&VALUE=02", u"OFFSET=0&WIDTH=1&VALUE=xy", u""}) {
    EXPECT_EQ(BrowserWrite(text), EFI_INVALID_PARAMETER) << ToUtf8(text);
  }
  EXPECT_EQ(BrowserWrite(u"OFFSET=0&WIDTH=1&VALUE=02", {u"SampleStored", kBuffer.vendor}),
            EFI_NOT_FOUND);
  EXPECT_EQ(CachedBuffer(), expected);

  // A short value is filled up with zeros, so 5 becomes the bytes 05 00. Of one that is too long
  // the low end counts, so aabb gives BB for a single byte.
  EXPECT_EQ(BrowserWrite(u"OFFSET=0002&WIDTH=0002&VALUE=5&OFFSET=7&WIDTH=1&VALUE=aabb"),
            EFI_SUCCESS);
  expected[2] = 5;
  expected[7] = 0xBB;
  EXPECT_EQ(CachedBuffer(), expected);

  size_t size = 0;
  EXPECT_EQ(BrowserCallback(&size, nullptr, true, &kBuffer.vendor, kBuffer.name),
            EFI_BUFFER_TOO_SMALL);
  // The literal stands for the head and the terminator, with a width of two digits. A byte of data
  // takes two digits of two bytes each, hence the 4.
  EXPECT_EQ(size, sizeof(u"OFFSET=0&WIDTH=32&VALUE=") + expected.size() * 4);
  EXPECT_EQ(BrowserCallback(&size, nullptr, true, nullptr, nullptr), EFI_INVALID_PARAMETER);

  // Two bytes for a longer buffer: they set Mode and Level, and the rest is cleared, as Limit
  // shows.
  EXPECT_EQ(WriteBrowserVarstore(kBuffer, Bytes{2, 1}), EFI_SUCCESS);
  EXPECT_EQ(std::tuple(Value(u"Mode"), Value(u"Level"), Value(u"Limit")), std::tuple(2, 1, 0));
}

TEST_F(CallbacksTest, SendFormRunsTheSetupAtTheLowestLevelOnTheFormsetsItWasGiven) {
  // Notes the task priority and the formsets that it was started with. EFI_TIMEOUT is returned so
  // that the caller can be seen to pass the status on.
  struct : GraphicalSetup {
    EFI_STATUS EnterGraphicalSetup() override {
      tpl = CurrentTpl();
      handles = Selection()->handles;
      return EFI_TIMEOUT;
    }
    EFI_TPL tpl = TPL_HIGH_LEVEL;
    std::vector<EFI_HII_HANDLE> handles;
  } setup;
  Seam<GraphicalSetup>::Connect(setup);
  Engine().PostState = PostState::kOptionsEnumerated;
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  // The setup's own package comes first and has no formset to show. Alone it gives EFI_NOT_FOUND,
  // and next to the sample's it is left out.
  const EFI_HII_HANDLE handles[] = {OwnPackage(), sample->forms()};
  const auto send = [&](size_t count) {
    return browser->SendForm(browser, handles, count, nullptr, 0, nullptr, nullptr);
  };

  EXPECT_EQ(send(0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(send(1), EFI_NOT_FOUND);
  {
    // A driver may call from TPL_CALLBACK. The setup has to run at TPL_APPLICATION all the same,
    // and the caller's level must be back when SendForm returns.
    const ScopedTpl callback(TPL_CALLBACK);
    EXPECT_EQ(send(2), EFI_TIMEOUT);
    EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
  }
  EXPECT_EQ(setup.tpl, TPL_APPLICATION);
  EXPECT_THAT(setup.handles, ElementsAre(sample->forms()));
  EXPECT_FALSE(Selection());

  // A second setup inside a running one is refused, with a message to the user.
  Engine().InSetup = true;
  EXPECT_EQ(send(2), EFI_UNSUPPORTED);
  EXPECT_EQ(boxes.size(), 1);
}

// Its status differs from the EFI_INVALID_PARAMETER that the engine's SendForm gives for no
// handles, so the result tells which of the two has run.
EFI_STATUS EFIAPI PlatformSendForm(EFI_FORM_BROWSER2_PROTOCOL*, const EFI_HII_HANDLE*, size_t,
                                   const EFI_GUID*, EFI_FORM_ID, const void*,
                                   EFI_BROWSER_ACTION_REQUEST*) {
  return EFI_DEVICE_ERROR;
}

TEST_F(FirmwareTest, ABrowserThatWasThereLeadsToOursUntilTheDriverStops) {
  EFI_FORM_BROWSER2_PROTOCOL platform = {PlatformSendForm, nullptr};
  firmware.protocols.Provide(&platform);
  ASSERT_EQ(StartEngine(), EFI_SUCCESS);
  // The existing protocol is changed in place instead of a second one being installed, so pointers
  // that drivers have kept lead to the engine as well.
  EXPECT_EQ(firmware.protocols.Handles(&EFI_FORM_BROWSER2_PROTOCOL::kGuid).size(), 1);
  // As a driver that kept it from its own start calls it.
  EXPECT_EQ(platform.SendForm(&platform, nullptr, 0, nullptr, 0, nullptr, nullptr),
            EFI_INVALID_PARAMETER);
  EXPECT_NE(platform.BrowserCallback, nullptr);

  // Must put both members back, since the structure belongs to the platform and outlives the
  // engine's functions in it.
  ReleaseModuleStates();
  EXPECT_EQ(platform.SendForm, PlatformSendForm);
  EXPECT_EQ(platform.BrowserCallback, nullptr);
  EXPECT_EQ(firmware.protocols.Handles(&EFI_FORM_BROWSER2_PROTOCOL::kGuid).size(), 1);
}

TEST_F(CallbacksTest, ADateInTheCacheKeepsItsStoredFieldsInPlaceOfImpossibleOnes) {
  // There is no month 13, so the stored 3 stays, while the year and the day are taken. The 31 is
  // valid with March.
  EXPECT_EQ(WriteDateTimeValue(Control(u"Due"), {.Year = 2030, .Month = 13, .Day = 31}),
            EFI_SUCCESS);
  EFI_TIME due;
  EXPECT_EQ(ReadDateTimeValue(Control(u"Due"), due), EFI_SUCCESS);
  EXPECT_EQ(std::tuple(due.Year, due.Month, due.Day), std::tuple(2030, 3, 31));
}

TEST_F(CallbacksTest, AWakeUpDateSetsTheAlarmAndNotTheClock) {
  Publish(neighbour_forms::kPackageList);
  EFI_TIME time;
  // Starts from the present alarm, so that the other fields of the time written back are valid.
  ASSERT_EQ(ReadDateTimeValue(Control(u"Wake Day"), time), EFI_SUCCESS);
  time.Year = 2041;
  EXPECT_EQ(WriteDateTimeValue(Control(u"Wake Day"), time), EFI_SUCCESS);

  bool enabled = false;
  bool pending = false;
  Runtime().GetWakeupTime(&enabled, &pending, &time);
  EXPECT_EQ(std::tuple(enabled, time.Year), std::tuple(true, 2041));
  Runtime().GetTime(&time, nullptr);
  EXPECT_NE(time.Year, 2041);
  // The day and the time are two questions on one alarm, so the new year is seen through the other
  // one too.
  ReadDateTimeValue(Control(u"Wake Time"), time);
  EXPECT_EQ(time.Year, 2041);
}

}  // namespace
}  // namespace orvo::test
