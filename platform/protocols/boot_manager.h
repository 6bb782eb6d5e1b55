// What the setup tells the rest of the firmware about the boot options and their launch.
#pragma once

#include "platform/protocols/legacy_dev_order.h"

namespace orvo {

inline constexpr EFI_GUID BOOT_MANAGER_GUID = Guid("B4909CF3-7B93-4751-9BD8-5BA8220B9BB2");
inline constexpr EFI_GUID DRIVER_MANAGER_GUID = Guid("C0B4FB05-15E5-4588-9FE9-B3D39C067715");
inline constexpr EFI_GUID BOOT_NOW_COUNT_GUID = Guid("052E6EB0-F240-42C5-8309-45874545C6B4");
inline constexpr EFI_GUID BBS_POPUP_CALLED_GUID = Guid("B540A530-6978-4DA7-91CB-7207D764D262");

// Volatile 16-bit counts, by which the forms size their lists.
inline constexpr VariableName kBootManager{u"BootManager", BOOT_MANAGER_GUID};        // Options.
inline constexpr VariableName kDriverManager{u"DriverManager", DRIVER_MANAGER_GUID};  // Options.
inline constexpr VariableName kBootNowCount{u"BootNowCount", BOOT_NOW_COUNT_GUID};    // Entries.
inline constexpr VariableName kLegacyDev{u"LegacyDev", LEGACY_DEV_ORDER_GUID};        // Groups.
inline constexpr VariableName kLegacyGroup{u"LegacyGroup", LEGACY_DEV_ORDER_GUID};    // Always 0.

inline EFI_STATUS WriteCount(const VariableName& variable, size_t count) {
  return WriteVariable(variable, kVolatileBootOnly, BytesOf(static_cast<uint16_t>(count)));
}

// The device paths of the legacy devices that the user has disabled, one after the other.
inline constexpr VariableName kDisabledDevs{u"DisabledDevs", BOOT_MANAGER_GUID};

// Holds the mark once a choice from the boot menu is acted on.
inline constexpr VariableName kBbsPopupCalled{u"BbsPopupCalled", BBS_POPUP_CALLED_GUID};
inline constexpr uint32_t kBbsPopupCalledMark = 0x55AA55AA;

// Signalled with SignalProtocolEvent.
inline constexpr EFI_GUID BEFORE_BOOT_GUID = Guid("3677770F-EFB2-43B2-B8AE-B302E9604882");
inline constexpr EFI_GUID AFTER_BOOT_GUID = Guid("8C12A959-70BC-4362-B437-B80514A1916E");
inline constexpr EFI_GUID SAVE_STARTED_GUID = Guid("F7AE935C-E0CF-42C6-A634-E92D73AEB107");
inline constexpr EFI_GUID SAVE_FINISHED_GUID = Guid("D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1");
inline constexpr EFI_GUID CHANGES_DISCARDED_GUID = Guid("AD138458-C1BF-4D2A-A806-6DFDA004024F");
inline constexpr EFI_GUID DEFAULTS_LOADED_GUID = Guid("855FBEB3-0535-4A69-9B6C-2A90E5739707");
inline constexpr EFI_GUID BOOT_ORDER_CHANGED_GUID = Guid("1B6BC809-C986-4937-934F-1EA58622FE50");

// Installed for as long as an entry that the user chose is being booted.
inline constexpr EFI_GUID BOOT_NOW_GUID = Guid("C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E");

}  // namespace orvo
