#include "setup_app/rows/question_edits.h"

#include <tuple>

#include "core/boot/deletion.h"
#include "core/engine/engine_state.h"
#include "forms/callbacks/control_callbacks.h"
#include "forms/config/config_access.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "setup_app/advanced/tabs.h"
#include "setup_app/changes/change_list.h"
#include "setup_app/dialogs/password_dialog.h"
#include "setup_app/rows/row_refresh.h"
#include "setup_app/rows/special_controls.h"
#include "setup_app/session/session.h"
#include "setup_app/tree/binding.h"
#include "setup_app/tree/session_state.h"
#include "setup_app/tree/show_page.h"
#include "toolkit/render/redraw_manager.h"

namespace orvo {
namespace {

// False when the driver refuses. Where there is none to ask, nobody does.
bool RunCallback(const ControlRecord& control) {
  if (!control.flags.interactive) return true;
  const EFI_STATUS status = ControlCallback(control, EFI_BROWSER_ACTION_CHANGING);
  // Some drivers draw boxes of their own on the text console.
  CRedrawManager::Instance().InvalidateAll();
  return !Failed(status) || status == EFI_UNSUPPORTED || status == EFI_NOT_FOUND;
}

// The old value is kept first, so that it is what stays when the driver refuses the new one.
bool ChangeValue(const ControlRecord& control, ByteView value) {
  SaveValueBeforeCallback(&control);
  value = Clip(value, 0, QuestionWidth(control));
  if (Failed(WriteCachedValue(control.variable, QuestionVarOffset(control), value))) return false;
  if (!RunCallback(control)) return false;
  if (control.flags.interactive) NoteToldChange(control);
  if (control.flags.reset_required) Engine().DefaultsLoadedFlag = true;
  return true;
}

void OnNumber(PageNode& node, const DisplayValue& value) {
  if (const std::optional<uint64_t> number = value.number()) {
    ChangeValue(*node.item.control, BytesOf(*number));
  }
}

void OnString(PageNode& node, const DisplayValue& value) {
  const std::optional<std::u16string_view> text = value.text();
  if (!text) return;
  std::vector<uint8_t> bytes(QuestionWidth(*node.item.control));
  CopyBytes(bytes, ElementBytes(*text));
  ChangeValue(*node.item.control, bytes);
}

void OnOneOf(PageNode& node, const DisplayValue& value) {
  const ControlRecord& control = *node.item.control;
  const uint64_t index = value.number().value_or(UINT64_MAX);
  if (index >= node.item.options.size()) return;
  const uint64_t chosen = node.item.options[index].value;
  if (!ChangeValue(control, BytesOf(chosen))) return;

  if (control.variable == var::kLanguage) {
    FollowStoredLanguage();
  } else if (control.variable == var::kDeleteBootOption && index != 0) {
    DeleteBootOption(static_cast<uint16_t>(chosen));
  } else if (control.variable == var::kDeleteDriverOption && index != 0) {
    DeleteDriverOption(static_cast<uint16_t>(chosen));
  } else {
    return;
  }
  // The form's lists are made anew.
  ShowCurrentPage();
}

void OnDateOrTime(PageNode& node, const DisplayValue& value) {
  const ControlRecord& control = *node.item.control;
  const std::optional<EFI_TIME> chosen = value.time();
  EFI_TIME time = {};
  if (!chosen || Failed(ReadDateTimeValue(control, time))) return;
  if (control.type == ControlType::kDate) {
    std::tie(time.Year, time.Month, time.Day) = std::tie(chosen->Year, chosen->Month, chosen->Day);
  } else {
    std::tie(time.Hour, time.Minute, time.Second) =
        std::tie(chosen->Hour, chosen->Minute, chosen->Second);
  }
  SaveValueBeforeCallback(&control);
  if (Failed(WriteDateTimeValue(control, time))) return;
  // A driver is given the cached value, which is not what a clock was set to.
  const uint8_t storage = control.question.As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE;
  if (storage == QF_DATE_STORAGE_NORMAL) RunCallback(control);
}

void OnAction(PageNode& node, const DisplayValue& /*value*/) {
  RouteActionConfig(*node.item.control);
  SaveValueBeforeCallback(nullptr);
  RunCallback(*node.item.control);
}

void OnPassword(PageNode& node, const DisplayValue& /*value*/) {
  OpenPasswordDialog(*node.item.control);
}

void OnLink(PageNode& node, const DisplayValue& /*value*/) {
  ControlRecord& control = *node.item.control;
  const bool handled = RunSpecialControl(control);
  if (control.destination_page == kNoPage || (handled && !control.flags.interactive)) return;
  const std::optional<PageNumber> shown = ShownPageNumber();
  SaveValueBeforeCallback(nullptr);
  // A driver that has had its form closed has not asked for another.
  if (RunCallback(control) && ShownPageNumber() == shown) FollowLink(control);
}

struct QuestionHandler {
  ControlType type;
  void (*handle)(PageNode& node, const DisplayValue& value);
};

constexpr QuestionHandler kHandlers[] = {
    {ControlType::kRef, OnLink},        {ControlType::kOneOf, OnOneOf},
    {ControlType::kCheckbox, OnNumber}, {ControlType::kNumeric, OnNumber},
    {ControlType::kString, OnString},   {ControlType::kPassword, OnPassword},
    {ControlType::kDate, OnDateOrTime}, {ControlType::kTime, OnDateOrTime},
    {ControlType::kAction, OnAction},
};

}  // namespace

void OnQuestionActivated(PageNode& node, const DisplayValue& value) {
  const ControlRecord& control = *node.item.control;
  const ControlType type = control.type;
  for (const QuestionHandler& handler : kHandlers) {
    if (handler.type == type) handler.handle(node, value);
  }
  // Whatever the widget made of the edit, it is to show what the cache now holds.
  if (node.layout == LayoutType::kEditField && node.parent != nullptr) {
    MarkEditNodesDirty(*node.parent);
  } else {
    RaiseUpdateLevel(node, UpdateLevel::kText);
  }
  RefreshAfterChange(control.flags.interactive ? RowTexts::kMayHaveChanged : RowTexts::kUnchanged);
}

}  // namespace orvo
