// Binds the varstores of the formset being parsed to variable records, and its questions to places
// in them.
#pragma once

#include <optional>
#include <vector>

#include "forms/model/formset_entry.h"

namespace orvo {

// The first variable of that vendor that is named "Setup" or "setup".
std::optional<VariableIndex> FindSetupVariable(const EFI_GUID& vendor);

// Gives a question that has no storage a place in its formset's memory-only variable: the one that
// it had before, if that fits.
void KeepValueInMemory(FormsetEntry& entry, ControlRecord& control, MemorySlot earlier = {});

class VarstoreMap {
 public:
  explicit VarstoreMap(FormsetEntry& entry) : entry_(entry) {}

  // Takes over the record that describes the varstore, or adds one. Other opcodes are ignored.
  void BindVarstore(IfrOpcode opcode);

  // Sets the control's variable and offset. False when its varstore is unknown or too small for it.
  bool BindQuestion(ControlRecord& control);

 private:
  struct VarstoreMapNode {
    VariableRecord declared;
    std::optional<VariableIndex> variable;  // Without one, each question names its own.
  };

  VariableIndex Claim(const VariableRecord& declared);
  bool MayTake(VariableIndex index, const VariableRecord& declared) const;
  std::optional<VariableIndex> VariableIndexForQuestion(const VarstoreMapNode& node,
                                                        const ControlRecord& control);

  FormsetEntry& entry_;
  std::vector<VarstoreMapNode> nodes_;
};

}  // namespace orvo
