#include "platform/uefi/event.h"

namespace orvo {

Event& Event::operator=(Event&& other) noexcept {
  if (this == &other) return *this;
  Close();
  event_ = other.Release();
  return *this;
}

EFI_STATUS Event::Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context) {
  Close();
  const EFI_STATUS status = Boot().CreateEvent(type, tpl, notify, context, &event_);
  if (Failed(status)) event_ = nullptr;
  return status;
}

EFI_STATUS Event::CreateInGroup(const EFI_GUID& group, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                                void* context) {
  Close();
  const EFI_STATUS status =
      Boot().CreateEventEx(EVT_NOTIFY_SIGNAL, tpl, notify, context, &group, &event_);
  if (Failed(status)) event_ = nullptr;
  return status;
}

EFI_STATUS Event::WatchProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify, void* context,
                                void** registration) {
  void* unused = nullptr;
  EFI_STATUS status = Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, notify, context);
  if (Failed(status)) return status;
  status = Boot().RegisterProtocolNotify(&protocol, event_, registration ? registration : &unused);
  if (Failed(status)) Close();
  return status;
}

void Event::Close() {
  if (event_ != nullptr) Boot().CloseEvent(Release());
}

EFI_STATUS CreateTimerEvent(Event& event, EFI_EVENT_NOTIFY notify, void* context,
                            EFI_TIMER_DELAY type, uint64_t time, EFI_TPL tpl) {
  const uint32_t kind = notify != nullptr ? EVT_TIMER | EVT_NOTIFY_SIGNAL : EVT_TIMER;
  EFI_STATUS status = event.Create(kind, tpl, notify, context);
  if (Failed(status)) return status;
  status = event.SetTimer(type, time);
  if (Failed(status)) event.Close();
  return status;
}

void EFIAPI SetFlagCallback(EFI_EVENT, void* flag) {
  if (flag != nullptr) *static_cast<volatile bool*>(flag) = true;
}

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
  // Signalling any member signals the group, and a member must have a notify function.
  Event member;
  const EFI_STATUS status = member.CreateInGroup(group, TPL_CALLBACK, SetFlagCallback, nullptr);
  if (!Failed(status)) member.Signal();
  return status;
}

EFI_TPL CurrentTpl() {
  const EFI_TPL tpl = Boot().RaiseTPL(TPL_HIGH_LEVEL);
  Boot().RestoreTPL(tpl);
  return tpl;
}

}  // namespace orvo
