// The one record through which the pages learn what the board has, and ask for its live values.
#pragma once

#include "board/information/board_texts.h"
#include "board/information/storage_ports.h"
#include "board/tuning/dram_readouts.h"
#include "board/tuning/performance_mode.h"
#include "platform/protocols/fan_variables.h"
#include "platform/protocols/memory_profile.h"

namespace orvo {

// Each operation is described where it is declared.
struct BoardServiceRecord {
  // The rows of the hardware monitor's three groups.
  size_t CpuInfoRowCount = 5;
  size_t MemoryInfoRowCount = 3;
  size_t VoltageInfoRowCount = 3;
  decltype(&orvo::GetBoardValue) GetBoardValue = orvo::GetBoardValue;

  size_t FanCount = kChipFanCount;  // On the fan page.
  size_t DimmSlotCount = kDimmSlotCount;
  decltype(&orvo::GetDimmItemText) GetDimmItemText = orvo::GetDimmItemText;
  decltype(&orvo::GetBoardItemText) GetBoardItemText = orvo::GetBoardItemText;
  size_t VyModeFanCount = kControlledFanCount;

  decltype(&orvo::GetPerformanceMode) GetPerformanceMode = orvo::GetPerformanceMode;
  decltype(&orvo::SetPerformanceMode) SetPerformanceMode = orvo::SetPerformanceMode;

  size_t StoragePortCount = kStoragePortCount;
  decltype(&orvo::GetStoragePortItem) GetStoragePortItem = orvo::GetStoragePortItem;

  // This board has no button for configuring its storage.
  bool StorageConfigPresent = false;
  bool (*GetStorageConfigState)() = [] { return false; };
  EFI_STATUS (*OpenStorageConfig)() = [] { return EFI_SUCCESS; };

  decltype(&orvo::FindDramReadoutItem) FindDramReadoutItem = orvo::FindDramReadoutItem;
  decltype(&orvo::FormatDramReadout) FormatDramReadout = orvo::FormatDramReadout;
};

inline constexpr BoardServiceRecord kBoardService;

// Once, when the graphical setup starts and HOOK_SETUP_ENTERED has run.
void InitBoardFeatures();

// Null when the board has none, and before InitBoardFeatures.
MemoryProfileProtocol* MemoryProfile();

// Whether a tab's lists go back to their tops when the tab changes.
bool IsTabScrollResetEnabled();

}  // namespace orvo
