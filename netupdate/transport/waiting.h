// How the network client waits: never for ever, and not at full speed for a peer that is silent.
#pragma once

#include "platform/uefi/event.h"

namespace orvo {

inline constexpr uint64_t kLongestWait = Seconds(30);

// Lets the time pass, with the processor halted if the caller's priority level allows it.
void Doze(uint64_t time);

// While this is set, every wait ends at once: the link under it is gone.
void SetLinkLost(bool lost);

// The event of a token, and the flag that its notify function sets.
class Completion {
 public:
  EFI_STATUS Create(EFI_EVENT_NOTIFY notify) {
    return event_.Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, notify, &done_);
  }

  // Before each use of the token.
  template <typename Token>
  void Prepare(Token& token) {
    done_ = false;
    token.Event = event_.get();
    token.Status = EFI_NOT_READY;
  }

  EFI_EVENT event() const { return event_.get(); }
  bool done() const { return static_cast<const volatile bool&>(done_); }

 private:
  bool done_ = false;
  Event event_;
};

class Waiter {
 public:
  // Calls `poll` until `done` holds. Fails with EFI_TIMEOUT when that takes longer than the limit,
  // and with EFI_NO_MEDIA when the link is lost.
  template <typename Done, typename Poll>
  EFI_STATUS Until(uint64_t limit, Done done, Poll poll) {
    EFI_STATUS status = Start();
    while (!Failed(status) && !done()) {
      poll();
      if (!done()) status = EndRound(limit);
    }
    return status;
  }

  // Polls a network protocol until its token is complete.
  template <typename Protocol>
  EFI_STATUS For(const Completion& completion, Protocol* protocol, uint64_t limit) {
    return Until(
        limit, [&] { return completion.done(); }, [&] { protocol->Poll(protocol); });
  }

  // The time since the first wait, in the same ticks.
  uint64_t clock() const { return clock_; }

 private:
  static void EFIAPI NetTimeoutNotify(EFI_EVENT event, void* waiter);

  EFI_STATUS Start();
  EFI_STATUS EndRound(uint64_t limit) const;

  // One timer serves all the waits of a session, of which a download has thousands.
  Event ticks_;
  volatile uint64_t waited_ = 0;
  volatile uint64_t clock_ = 0;
};

}  // namespace orvo
