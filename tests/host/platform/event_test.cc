#include "platform/uefi/event.h"

#include "platform/uefi/protocol.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

using EventTest = FirmwareTest;

constexpr EFI_GUID kSomething = Guid("11111111-2222-3333-4444-555555555555");

void EFIAPI Count(EFI_EVENT, void* count) { ++*static_cast<int*>(count); }

TEST_F(EventTest, APeriodicTimerRunsUntilItsOwnerGoes) {
  int ticks = 0;
  {
    Event timer;
    ASSERT_EQ(CreateTimerEvent(timer, Count, &ticks, TimerPeriodic, Milliseconds(10)), EFI_SUCCESS);
    Boot().Stall(35'000);
  }
  firmware.events.Advance(Seconds(1));
  EXPECT_EQ(ticks, 3);
}

TEST_F(EventTest, ATimerThatCannotBeStartedIsNotKept) {
  Event timer;
  firmware.faults.FailNext(Service::kSetTimer, EFI_DEVICE_ERROR);
  EXPECT_EQ(CreateTimerEvent(timer, nullptr, nullptr, TimerRelative, 1), EFI_DEVICE_ERROR);
  EXPECT_FALSE(timer);
  EXPECT_EQ(firmware.events.live_events(), 0);
}

TEST_F(EventTest, ScopedTplLowersAndRaises) {
  bool fired = false;
  Event timer;
  CreateTimerEvent(timer, SetFlagCallback, &fired, TimerRelative, Milliseconds(1));
  const ScopedTpl raised(TPL_CALLBACK);
  Boot().Stall(2'000);
  EXPECT_FALSE(fired);
  {
    const ScopedTpl lowered(TPL_APPLICATION);
    EXPECT_TRUE(fired);
  }
  EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
}

TEST_F(EventTest, SignalsReachWatchersAndLeaveNothingBehind) {
  int calls = 0;
  Event watcher;
  Event member;
  watcher.WatchProtocol(kSomething, Count, &calls);
  member.CreateInGroup(kSomething, TPL_CALLBACK, Count, &calls);
  SignalProtocolEvent(kSomething);
  EXPECT_EQ(calls, 1);
  SignalEventGroup(kSomething);
  EXPECT_EQ(calls, 2);
  EXPECT_THAT(HandlesWith(kSomething), testing::IsEmpty());
}

}  // namespace
}  // namespace orvo::test
