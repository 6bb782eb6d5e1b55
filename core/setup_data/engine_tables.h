// The pages, variables and formsets that the engine knows now: at first those of the setup-data
// blob, and while the forms are parsed those of every formset.
#pragma once

#include <deque>

#include "core/setup_data/blob.h"

namespace orvo {

// Opens the free-form section of the driver's file that holds the blob.
inline constexpr EFI_GUID kSetupDataSectionGuid = Guid("FE612B72-203C-47B1-8560-A66D946EB371");

// Records keep their addresses as the lists grow.
struct EngineTables {
  std::deque<PageRecord> pages;
  std::deque<VariableRecord> variables;
  std::deque<FormsetIdRecord> formset_ids;
  ScreenStrings screen_strings;
};

EngineTables& Tables();
const SetupDataBlob& BuildTimeData();

// Reads the blob from the firmware file that holds the image. EFI_VOLUME_CORRUPTED for a bad one.
EFI_STATUS LoadSetupDataBlob(EFI_HANDLE image);

// The same for a blob that is at hand.
EFI_STATUS LoadSetupDataBlob(ByteView bytes);

// Makes the lists those of the blob, at load and when the parsed forms are freed.
void BindSetupDataBlob();

// Null beyond the list.
PageRecord* GetPageByIndex(size_t index);
VariableRecord* GetVariableByIndex(VariableIndex index);

// The variable into which a save writes 1 when defaults were loaded.
std::optional<VariableIndex> FindVariableByKey();

}  // namespace orvo
