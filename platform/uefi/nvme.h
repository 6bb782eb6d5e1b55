// Commands to an NVMe controller, through the pass-through protocol that its driver publishes.
#pragma once

#include "platform/uefi/types.h"

namespace orvo {

struct EFI_NVM_EXPRESS_PASS_THRU_MODE {
  uint32_t Attributes;
  uint32_t IoAlign;  // 0 and 1 ask for no alignment.
  uint32_t NvmeVersion;
};

struct EFI_NVM_EXPRESS_COMMAND {
  uint32_t Cdw0;  // The opcode in the low byte.
  uint8_t Flags;  // Which of the command dwords below are to be sent.
  uint32_t Nsid;
  uint32_t Cdw2;
  uint32_t Cdw3;
  uint32_t Cdw10;
  uint32_t Cdw11;
  uint32_t Cdw12;
  uint32_t Cdw13;
  uint32_t Cdw14;
  uint32_t Cdw15;
};
static_assert(sizeof(EFI_NVM_EXPRESS_COMMAND) == 44);

inline constexpr uint8_t kNvmeCdw10Valid = 0x04;

struct EFI_NVM_EXPRESS_COMPLETION {
  uint32_t DW0;
  uint32_t DW1;
  uint32_t DW2;
  uint32_t DW3;
};

enum class NvmeQueue : uint8_t { kAdmin = 0, kIo = 1 };

struct EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET {
  uint64_t CommandTimeout;  // In units of 100 ns.
  void* TransferBuffer;
  uint32_t TransferLength;
  void* MetadataBuffer;
  uint32_t MetadataLength;
  NvmeQueue QueueType;
  EFI_NVM_EXPRESS_COMMAND* NvmeCmd;
  EFI_NVM_EXPRESS_COMPLETION* NvmeCompletion;
};
static_assert(sizeof(EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET) == 56);

struct EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL {
  static constexpr EFI_GUID kGuid = Guid("52C78312-8EDC-4233-98F2-1A1AA5E388A5");
  using Self = EFI_NVM_EXPRESS_PASS_THRU_PROTOCOL;

  EFI_NVM_EXPRESS_PASS_THRU_MODE* Mode;
  EFI_STATUS(EFIAPI* PassThru)
  (Self*, uint32_t namespace_id, EFI_NVM_EXPRESS_PASS_THRU_COMMAND_PACKET* packet, EFI_EVENT event);
  void* GetNextNamespace;
  void* BuildDevicePath;
  void* GetNamespace;
};

}  // namespace orvo
