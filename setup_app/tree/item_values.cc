#include "setup_app/tree/item_values.h"

#include "core/strings/hii_strings.h"

namespace orvo {
namespace {

RowIds IdsOfRows(const PageNode& list) {
  RowIds ids;
  for (const Ref<PageNode>& row : list.children) {
    ids.push_back(static_cast<uint16_t>(row->item.argument));
  }
  return ids;
}

ValueStorageKind RangeKindOf(ValueKind kind) {
  const auto offset = [kind](ValueKind first, ValueStorageKind range) {
    const uint32_t width = static_cast<uint32_t>(kind) - static_cast<uint32_t>(first);
    return static_cast<ValueStorageKind>(static_cast<uint32_t>(range) + width);
  };
  if (!IsNumberKind(kind)) return ValueStorageKind::kNone;
  return IsSignedKind(kind) ? offset(ValueKind::kInt8, ValueStorageKind::kInt8Range)
                            : offset(ValueKind::kUInt8, ValueStorageKind::kUInt8Range);
}

}  // namespace

DisplayValue GetItemText(PageNode& node) {
  const ItemRecord& item = node.item;
  if (item.get_value) return item.get_value(node);
  if (node.layout == LayoutType::kReorderList) return IdsOfRows(node);
  if (item.value) return item.value;
  if (item.text) return TextOf(*item.text);
  const ValueKind kind = ValueKindOf(node);
  if (kind == ValueKind::kOptionString || kind == ValueKind::kBoolean) return 0;
  return node.layout == LayoutType::kEditField && IsTextKind(kind) ? u"" : DisplayValue();
}

ValueDescription DescribeItemValue(PageNode& node) { return node.item.describe(node); }

ControlState GetItemCondition(PageNode& node) {
  return node.item.get_state ? node.item.get_state(node) : node.item.state;
}

ValueKind ValueKindOf(const PageNode& node) {
  if (node.item.value_kind != ValueKind::kNone) return node.item.value_kind;
  switch (node.layout) {
    case LayoutType::kToggleSwitch:
      return ValueKind::kBoolean;
    case LayoutType::kDropDownList:
    case LayoutType::kComboBox:
      return ValueKind::kOptionString;
    case LayoutType::kDateEditor:
      return ValueKind::kDate;
    case LayoutType::kTimeEditor:
      return ValueKind::kTime;
    case LayoutType::kProgressBar:
    case LayoutType::kDial:
      return ValueKind::kInt64;
    default:
      return ValueKind::kString;
  }
}

ValueStorageKind StorageKindOf(const ValueDescription& description, ValueKind kind) {
  if (std::holds_alternative<LengthLimits>(description)) return ValueStorageKind::kLengthLimits;
  if (std::holds_alternative<OptionList>(description)) return ValueStorageKind::kOptionList;
  return std::holds_alternative<NumberRange>(description) ? RangeKindOf(kind)
                                                          : ValueStorageKind::kNone;
}

OptionList ListOf(std::span<const std::u16string> texts) {
  OptionList list;
  for (const std::u16string& text : texts) list.entries.push_back({text});
  return list;
}

}  // namespace orvo
