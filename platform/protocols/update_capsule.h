// How a BIOS update is recognised among the capsules that the platform hands over.
#pragma once

#include "platform/uefi/variable.h"

namespace orvo {

// An update image starts with a capsule header of this GUID.
inline constexpr EFI_GUID FW_CAPSULE_HEADER_GUID = Guid("4A3CA68B-7723-48FB-803D-578CC1FEC44D");

// An operating system wraps the image in a further header: of this GUID, unless the variable holds
// another.
inline constexpr EFI_GUID FW_UPDATE_CAPSULE_GUID = Guid("8489C5E5-CE4B-52C2-8E0B-E65563A2EC23");
inline constexpr EFI_GUID FW_UPD_CAP_VARIABLE_GUID = Guid("8E99C26B-2C18-44CE-9F89-1D934857CEA2");
inline constexpr VariableName kFwUpdCapGuid{u"FwUpdCapGuid", FW_UPD_CAP_VARIABLE_GUID};

}  // namespace orvo
