// What an item has its widget show: the value, the limits or choices of it, and the state.
#pragma once

#include "setup_app/tree/page_node.h"

namespace orvo {

// Nothing for an item that has no value. A reorder list's is the ids of its rows.
DisplayValue GetItemText(PageNode& node);

ValueDescription DescribeItemValue(PageNode& node);
ControlState GetItemCondition(PageNode& node);

ValueKind ValueKindOf(const PageNode& node);
ValueStorageKind StorageKindOf(const ValueDescription& description, ValueKind kind);

// The rows of a list or a combo box.
OptionList ListOf(std::span<const std::u16string> texts);

}  // namespace orvo
