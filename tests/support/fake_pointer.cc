/*
 * Plays queued reports to a driver's callbacks: Update moves the oldest one into `current_`, and
 * the two getters read it from there until the next Update.
 */
#include "tests/support/fake_pointer.h"

namespace orvo::test {
namespace {

template <typename... Arguments>
EFI_STATUS EFIAPI Succeed(Arguments...) {
  return EFI_SUCCESS;
}

}  // namespace

FakePointer& FakePointer::Of(PointerDeviceProtocol* protocol) {
  // A virtual function or a base class with data in FakePointer could move `protocol_` from the
  // start of the object and break this cast.
  return *reinterpret_cast<FakePointer*>(protocol);
}

FakePointer::FakePointer() {
  // Being local to the constructor, these functions may use private members.
  struct Members {
    static EFI_STATUS EFIAPI Update(PointerDeviceProtocol* protocol) {
      FakePointer& self = Of(protocol);
      // `current_` stays as it was, so the getters go on giving the last position and buttons.
      if (self.queue_.empty()) return EFI_NOT_READY;
      self.current_ = self.queue_.front();
      self.queue_.pop_front();
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetPosition(PointerDeviceProtocol* protocol, int32_t* x, int32_t* y,
                                         int32_t* z) {
      *x = Of(protocol).current_.position.x;
      *y = Of(protocol).current_.position.y;
      *z = 0;
      return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetButtons(PointerDeviceProtocol* protocol, PointerButtons* buttons) {
      *buttons = Of(protocol).current_.buttons;
      return EFI_SUCCESS;
    }
  };
  protocol_ = {.Update = Members::Update,
               .SetRange = Succeed,
               .Start = Succeed,
               .Stop = Succeed,
               .GetPosition = Members::GetPosition,
               .SetMode = Succeed,
               .GetButtons = Members::GetButtons,
               .Release = Succeed,
               .Enable = Succeed,
               .Service = Succeed};
}

}  // namespace orvo::test
