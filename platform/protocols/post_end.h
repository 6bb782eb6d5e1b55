// How the platform takes part in the end of POST.
#pragma once

#include <cstddef>

#include "platform/uefi/variable.h"

namespace orvo {

// Announcements, made with SignalProtocolEvent.
inline constexpr EFI_GUID BOOT_FLOW_SETTLED_GUID = Guid("FEF8E123-4A35-404C-9495-DCCE763711EF");
inline constexpr EFI_GUID POST_WAIT_START_GUID = Guid("1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D");
inline constexpr EFI_GUID POST_WAIT_END_GUID = Guid("CAD40D6E-C871-4398-910D-2D74EE94711A");
inline constexpr EFI_GUID SETUP_ENTER_GUID = Guid("71202EEE-5F53-40D9-AB3D-9E0C26D96657");
inline constexpr EFI_GUID SETUP_LEFT_GUID = Guid("03CCB061-CDA8-4C45-9609-ECDBCFD9E239");
inline constexpr EFI_GUID FIRST_BOOT_ATTEMPT_GUID = Guid("C48D651C-9D0E-4CE7-AD39-EDD1AB836B30");
inline constexpr EFI_GUID BEFORE_SHELL_GUID = Guid("06449BC5-4494-4F8C-8773-1D2464C0E7EC");

// The platform's notices to the user, such as of a failed start or of changed hardware.
struct PostEndPolicyProtocol {
  static constexpr EFI_GUID kGuid = Guid("3EBBF3E6-455B-4526-8645-AE5DF327FBCD");
  // As the status of Query, asks for setup.
  static constexpr EFI_STATUS kEnterSetup = 0x88000001;

  uint8_t other_flag;
  // 1 when there is something to tell. A boot of the first option alone drops the first.
  uint8_t has_notice;
  uint8_t has_urgent_notice;
  // Has the screen to itself, and sets its argument to 1 to ask for setup.
  EFI_STATUS(EFIAPI* Query)(uint8_t* enter_setup);
  void* other[2];
  void(EFIAPI* Action)();
};
static_assert(offsetof(PostEndPolicyProtocol, Query) == 8);
static_assert(offsetof(PostEndPolicyProtocol, Action) == 32);

struct PostEndCheckProtocol {
  static constexpr EFI_GUID kGuid = Guid("E9B69347-0A01-43BE-99C1-85C0E146D4E0");

  // Anything but EFI_SUCCESS keeps the policy from being queried.
  EFI_STATUS(EFIAPI* Check)(PostEndPolicyProtocol* policy);
};

struct CmosFailFlag {
  uint8_t other;
  uint8_t failed;
};

inline constexpr EFI_GUID CMOS_FAIL_FLAG_GUID = Guid("C89DC9C7-5105-472C-A743-B1621E142B41");
inline constexpr VariableName kCmosFailFlag{u"CMOSfailflag", CMOS_FAIL_FLAG_GUID};

}  // namespace orvo
