#include "forms/text_setup/control_map.h"

#include "core/boot/deletion.h"
#include "core/dialogs/message_boxes.h"
#include "core/engine/engine_state.h"
#include "core/variables/question_values.h"
#include "forms/questions/passwords.h"
#include "forms/text_setup/application.h"
#include "forms/text_setup/controls/clock_controls.h"
#include "forms/text_setup/controls/command_controls.h"
#include "forms/text_setup/controls/menu_item_control.h"
#include "forms/text_setup/controls/numeric_control.h"
#include "forms/text_setup/controls/option_list_control.h"
#include "forms/text_setup/controls/password_control.h"
#include "forms/text_setup/controls/string_control.h"
#include "forms/text_setup/controls/text_controls.h"
#include "platform/uefi/byte_reader.h"

namespace orvo {
namespace {

void OnSelectMenuPage(ApplicationObject& application, const ControlRecord&,
                      const CallbackData& data) {
  application.ShowPage(std::get<SelectMenuPage>(data).page, PageChange::kMenuSwitch);
}

void OnGoToPage(ApplicationObject& application, const ControlRecord& link,
                const CallbackData& data) {
  const PageNumber page = std::get<GoToPage>(data).page;
  if (application.ShowPage(page, PageChange::kPageChange) && page == link.destination_page) {
    application.CurrentPage()->FocusQuestion(link.destination_question);
  }
}

void NoteChange(const ControlRecord& question) {
  if (question.flags.reset_required) Engine().DefaultsLoadedFlag = true;
}

// The first option of such a row deletes nothing.
void DeleteChosenOption(ApplicationObject& application, const ControlRecord& row, ByteView value) {
  const uint16_t number = ByteReader(value).U16();
  if (!row.options || row.options->empty() || number == row.options->front().value) return;
  (row.variable == var::kDeleteBootOption ? DeleteBootOption : DeleteDriverOption)(number);
  application.OnValuesReplaced();
}

void OnWriteValue(ApplicationObject& application, const ControlRecord& question,
                  const CallbackData& data) {
  const auto& [variable, offset, value] = std::get<WriteValue>(data);
  if (Failed(WriteCachedValue(variable, offset, value))) return;
  if (variable == var::kLanguage) {
    AccessVariableCache(kWrite, Caches().standard_defaults, variable, 0, CachedBytes(variable));
  } else if (variable == var::kDeleteBootOption || variable == var::kDeleteDriverOption) {
    DeleteChosenOption(application, question, value);
  }
  NoteChange(question);
}

void OnWritePassword(ApplicationObject&, const ControlRecord& question, const CallbackData& data) {
  if (!Failed(WritePassword(question, std::get<EnteredText>(data).text)))
    return NoteChange(question);
  ShowConfirmationBox({Text::kError, Text::kPasswordNotChanged}, BoxType::kOk);
}

template <typename Control>
std::unique_ptr<SetupControl> Make() {
  return std::make_unique<Control>();
}

struct ControlMapEntry {
  ControlType type;
  std::unique_ptr<SetupControl> (*make)();
  void (*callback)(ApplicationObject&, const ControlRecord&, const CallbackData&) = nullptr;
};

constexpr ControlMapEntry ControlMap[] = {
    {ControlType::kMenuItem, Make<MenuItemControl>, OnSelectMenuPage},
    {ControlType::kRef, Make<RefControl>, OnGoToPage},
    {ControlType::kTextLine, Make<TextLineControl>},
    {ControlType::kText, Make<TextControl>},
    {ControlType::kString, Make<StringControl>, OnWriteValue},
    {ControlType::kDate, Make<DateControl>},
    {ControlType::kTime, Make<TimeControl>},
    {ControlType::kOneOf, Make<OptionControl>, OnWriteValue},
    {ControlType::kCheckbox, Make<OptionControl>, OnWriteValue},
    {ControlType::kSubtitle, Make<SubtitleControl>},
    {ControlType::kNumeric, Make<NumericControl>, OnWriteValue},
    {ControlType::kOrderedList, Make<OptionListControl>, OnWriteValue},
    {ControlType::kPassword, Make<PasswordControl>, OnWritePassword},
    {ControlType::kAction, Make<ActionControl>},
    {ControlType::kResetButton, Make<ResetButtonControl>},
};

}  // namespace

std::unique_ptr<SetupControl> CreateControl(const ControlRecord& record,
                                            ApplicationObject& application) {
  const auto* entry = std::ranges::find(ControlMap, record.type, &ControlMapEntry::type);
  if (entry == std::end(ControlMap)) return nullptr;
  std::unique_ptr<SetupControl> control = entry->make();
  if (Failed(control->Initialize(record))) return nullptr;
  if (entry->callback != nullptr) {
    control->SetCallback(
        [&application, entry, &own = control->record()](SetupObject&, const CallbackData& data) {
          entry->callback(application, own, data);
        });
  }
  return control;
}

}  // namespace orvo
