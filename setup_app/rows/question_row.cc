#include "setup_app/rows/question_row.h"

#include "board/services/board_service.h"
#include "core/setup_data/engine_tables.h"
#include "core/setup_data/main_formset.h"
#include "core/strings/hii_strings.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "setup_app/advanced/window.h"
#include "setup_app/rows/form_lookup.h"
#include "setup_app/rows/question_edits.h"
#include "setup_app/rows/question_values.h"
#include "setup_app/rows/row_looks.h"
#include "setup_app/rows/row_refresh.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/page_table.h"
#include "setup_app/tree/session_state.h"

namespace orvo {
namespace {

// As the help of a text, it asks for a line in the text's place.
constexpr std::u16string_view kSeparatorMark = u":--:";

bool IsOnForm(const ControlRecord& control, EFI_FORM_ID form) {
  return IsSetupForm(GetPageByIndex(control.page), form);
}

bool MakesRow(const ControlRecord& control) {
  return control.type != ControlType::kMarker && control.type != ControlType::kInconsistentIf &&
         control.type != ControlType::kNoSubmitIf && control.type != ControlType::kRule;
}

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::kSubtitle || control.question.code() == EFI_IFR_SUBTITLE_OP;
}

bool IsSeparator(const ControlRecord& control) {
  return control.type == ControlType::kText &&
         TextOf(control.hii_handle, QuestionHelpId(control)) == kSeparatorMark;
}

// It is the prompt that is pressed.
bool IsPressed(const ControlRecord& control) {
  return control.type == ControlType::kRef || control.type == ControlType::kPassword ||
         control.type == ControlType::kAction;
}

ControlState StateOfRow(PageNode& node) {
  return node.parent != nullptr ? node.parent->item.state : ControlState::kHidden;
}

Ref<PageNode> MakePart(ItemKind kind, ControlRecord& control, LayoutType layout, PropertyList look,
                       const ItemDescriptor& item = {}) {
  Ref<PageNode> node = MakeNode(layout, look, item);
  node->item.kind = kind;
  node->item.control = &control;
  node->item.get_state = StateOfRow;
  return node;
}

Ref<PageNode> MakePrompt(ControlRecord& control, bool has_setting) {
  const auto make = [&control](LayoutType layout, PropertyList look) {
    return MakePart(ItemKind::kPrompt, control, layout, look, {.get_value = PromptText});
  };
  if (IsSubtitle(control)) return make(LayoutType::kStaticText, row_look::kSubtitle);
  if (IsPressed(control)) {
    Ref<PageNode> prompt = make(LayoutType::kButton, row_look::kLink);
    prompt->item.on_activate = OnQuestionActivated;
    return prompt;
  }
  if (has_setting) return make(LayoutType::kStaticText, row_look::kPrompt);
  const bool in_table = IsOnForm(control, main_form::kMemoryDetails);
  return make(LayoutType::kStaticText, in_table ? row_look::kTablePrompt : row_look::kTextPrompt);
}

DisplayValue ReadoutText(PageNode& node) {
  return kBoardService.FormatDramReadout(QuestionPromptId(*node.item.control),
                                         static_cast<ReadoutType>(node.item.argument));
}

// One for each memory channel, or a single one.
std::vector<Ref<PageNode>> MakeReadouts(ControlRecord& control) {
  const bool measured =
      (control.type == ControlType::kOneOf || control.type == ControlType::kString) &&
      (IsOnForm(control, main_form::kTuning) || IsOnForm(control, main_form::kMemoryTimings));
  const std::optional<ReadoutType> last =
      measured ? kBoardService.FindDramReadoutItem(QuestionPromptId(control)) : std::nullopt;
  if (!last) return {};

  std::vector<Ref<PageNode>> readouts;
  const ReadoutType first = *last < ReadoutType::kFixed ? ReadoutType::kChannelA : *last;
  for (auto type = static_cast<size_t>(first); type <= static_cast<size_t>(*last); ++type) {
    readouts.push_back(MakePart(ItemKind::kReadout, control, LayoutType::kStaticText,
                                row_look::kReadout, {.get_value = ReadoutText, .argument = type}));
  }
  return readouts;
}

// A text without a second string has the whole row for its first.
bool HasSecondText(const ControlRecord& control) {
  const EFI_STRING_ID text = control.question.As<EFI_IFR_TEXT>().TextTwo;
  return text != 0 && text != kNoString;
}

// All that follows the prompt. `room` is left with the width for that.
std::vector<Ref<PageNode>> MakeColumns(ControlRecord& control, const RowVariant& variant,
                                       int& room) {
  if (control.type == ControlType::kRef) {
    room -= row_look::kChevronWidth + theme::kGap;
    return {MakePart(ItemKind::kGui, control, LayoutType::kImagePanel, row_look::kChevron)};
  }
  Ref<PageNode> value = MapControlToWidget(control);
  if (!value) return {};
  std::vector<Ref<PageNode>> columns;
  if (variant.with_readouts) columns = MakeReadouts(control);
  room -= static_cast<int>(columns.size()) * (row_look::kReadoutWidth + theme::kGap);
  room -= row_look::kValueWidth + theme::kGap;
  columns.push_back(std::move(value));
  return columns;
}

// What was typed but not entered is in no variable, and must not stay in sight as if it were.
void DropUnenteredText(PageNode& row, bool entered) {
  if (entered || Session().taking_screenshot) return;
  for (const Ref<PageNode>& part : row.children) {
    if (part->layout == LayoutType::kEditField) ApplyNodeText(*part);
  }
}

void FollowFocusWithHelp(PageNode& row, bool entered) {
  DropUnenteredText(row, entered);
  ShowRowHelp(row, entered);
}

Ref<PageNode> MakeRow(ControlRecord& control, const RowVariant& variant) {
  const bool is_text = control.type == ControlType::kText || IsSubtitle(control);
  Ref<PageNode> row = MakeNode(LayoutType::kItemRow, is_text ? row_look::kTextRow : row_look::kRow);
  row->properties.push_back(property::kWidth(variant.width));
  row->item.kind = ItemKind::kRow;
  row->item.control = &control;
  row->item.get_state = [](PageNode& node) { return QuestionState(*node.item.control); };
  row->item.on_focus = variant.with_help ? FollowFocusWithHelp : DropUnenteredText;
  return row;
}

}  // namespace

Ref<PageNode> BuildQuestionRow(ControlRecord& control, const RowVariant& variant) {
  if (!MakesRow(control)) return nullptr;
  Ref<PageNode> row = MakeRow(control, variant);
  int room = variant.width - 2 * row_look::kIndent;
  std::vector<Ref<PageNode>> parts;
  if (IsSeparator(control)) {
    parts = {MakePart(ItemKind::kGui, control, LayoutType::kSeparator, row_look::kSeparator)};
  } else {
    parts = MakeColumns(control, variant, room);
    const bool has_setting = !parts.empty() && control.type != ControlType::kText;
    parts.insert(parts.begin(), MakePrompt(control, has_setting));
  }
  parts.front()->properties.push_back(property::kWidth(room));
  for (Ref<PageNode>& part : parts) AppendChildNode(*row, std::move(part));
  StartRowRefresh(*row);
  return row;
}

void AddQuestionRowNodes(PageNode& list, ControlRecord& control, const RowVariant& variant) {
  if (Ref<PageNode> row = BuildQuestionRow(control, variant)) AppendChildNode(list, std::move(row));
}

Ref<PageNode> MapControlToWidget(ControlRecord& control) {
  const auto make = [&control](LayoutType layout, PropertyList look, ValueKind kind) {
    ItemDescriptor item{.value_kind = kind, .get_value = QuestionValue};
    if (layout == LayoutType::kComboBox || layout == LayoutType::kEditField) {
      item.describe = DescribeQuestion;
    }
    if (layout != LayoutType::kStaticText) item.on_activate = OnQuestionActivated;
    return MakePart(ItemKind::kValue, control, layout, look, item);
  };
  switch (control.type) {
    case ControlType::kText: {
      if (!HasSecondText(control)) return nullptr;
      const bool in_table = IsOnForm(control, main_form::kMemoryDetails);
      return make(LayoutType::kStaticText, in_table ? row_look::kTableValue : row_look::kTextValue,
                  ValueKind::kString);
    }
    case ControlType::kDate:
      return make(LayoutType::kDateEditor, row_look::kClockValue, ValueKind::kDate);
    case ControlType::kTime:
      return make(LayoutType::kTimeEditor, row_look::kClockValue, ValueKind::kTime);
    case ControlType::kOneOf:
      return make(LayoutType::kComboBox, row_look::kComboBox, ValueKind::kOptionString);
    case ControlType::kCheckbox:
      return make(LayoutType::kToggleSwitch, row_look::kSwitch, ValueKind::kBoolean);
    case ControlType::kNumeric:
      return make(LayoutType::kEditField, row_look::kField, NumberKindOf(control));
    case ControlType::kString:
      return make(LayoutType::kEditField, row_look::kField, ValueKind::kString);
    case ControlType::kOrderedList:
      // The orders of boot options have pages of their own.
      if (IsOrderVariable(control.variable)) return nullptr;
      return make(LayoutType::kStaticText, row_look::kTextValue, ValueKind::kString);
    default:
      return nullptr;
  }
}

}  // namespace orvo
