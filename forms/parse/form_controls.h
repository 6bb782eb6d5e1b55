// Turns the opcodes of one form into the controls of its page.
#pragma once

#include <span>
#include <vector>

#include "forms/model/formset_entry.h"
#include "forms/parse/form_id_map.h"
#include "forms/parse/varstores.h"

namespace orvo {

// The opcodes of the form that make a control, in order. A question's checks follow it.
std::vector<IfrOpcode> ControlOpcodes(IfrOpcode form);

// What the forms of one formset share while they are parsed.
struct FormsetContext {
  FormsetEntry& entry;
  VarstoreMap& varstores;
  const FormIdMap& forms;
};

void ParseFormControls(const FormsetContext& context, IfrOpcode form,
                       std::span<const IfrOpcode> opcodes, PageRecord& page);

}  // namespace orvo
