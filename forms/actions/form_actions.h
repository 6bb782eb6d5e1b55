// The actions that concern one form, and the forms that its links lead to.
#pragma once

#include "core/setup_data/records.h"
#include "core/variables/variable_cache.h"

namespace orvo {

// Stores the values of their questions and no others, writing each changed variable once. After a
// failure it goes on with the rest and returns the first error.
EFI_STATUS SubmitFormValues(PageNumber page);

// Tells the user that a submit or a save left values unwritten.
void ReportFailedSave();

// Puts the stored values of their questions back into the cache.
EFI_STATUS DiscardFormValues(PageNumber page);

// What a reset button does: gives each question of its page its default from that store.
EFI_STATUS ApplyDefaultStore(const ControlRecord& button, uint16_t default_id);

enum class DefaultKind { kStandard, kManufacturing };

// The stored values, with the forms' defaults over those that drivers keep.
EFI_STATUS FillDefaultsFromControls(VariableCache& cache, DefaultKind kind);

}  // namespace orvo
