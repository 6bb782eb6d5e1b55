// Puts a function of the board in the place of a member of one of the platform's tables.
#pragma once

#include "platform/uefi/event.h"

namespace orvo::refboard {

// The original returns when boot services end, since the board's code is then gone.
template <typename Function>
class Replacement {
 public:
  Replacement() = default;
  Replacement(const Replacement&) = delete;
  Replacement& operator=(const Replacement&) = delete;
  ~Replacement() { Undo(); }

  // `table` is the header of a service table that holds the member, whose checksum is kept right.
  EFI_STATUS Replace(Function& member, Function function, EFI_TABLE_HEADER* table = nullptr) {
    const EFI_STATUS status =
        at_exit_.Create(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, OnExitBootServices, this);
    if (Failed(status)) return status;
    member_ = &member;
    table_ = table;
    original_ = member;
    Store(function);
    return EFI_SUCCESS;
  }

  void Undo() {
    if (member_ == nullptr) return;
    Store(original_);
    member_ = nullptr;
  }

  Function original() const { return original_; }

 private:
  static void EFIAPI OnExitBootServices(EFI_EVENT, void* self) {
    static_cast<Replacement*>(self)->Undo();
  }

  void Store(Function function) {
    *member_ = function;
    if (table_ == nullptr) return;
    table_->CRC32 = 0;
    Boot().CalculateCrc32(table_, table_->HeaderSize, &table_->CRC32);
  }

  Function* member_ = nullptr;
  Function original_ = nullptr;
  EFI_TABLE_HEADER* table_ = nullptr;
  Event at_exit_;
};

}  // namespace orvo::refboard
