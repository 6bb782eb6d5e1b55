// The form compiler parses a formset ahead of time. The forms engine must make the same records
// when it parses that formset itself, or a favourite would move when the forms are replaced.
#include "core/setup_data/engine_tables.h"
#include "forms/parse/parse.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/refboard/every_statement.forms.h"
#include "tests/support/engine.h"
#include "tests/support/firmware_test.h"

namespace orvo::test {
namespace {

struct Formset {
  ByteView package_list;
  ByteView setup_data;
};

auto Fields(const PageRecord& page) {
  return std::tuple(page.form_id, page.title, page.number, page.parent, +page.flags.modal,
                    +page.flags.standard_map, page.controls.size());
}

std::array<uint32_t, 9> Fields(ControlFlags flags) {
  return {flags.visible,        flags.access_level,      flags.reset_required,
          flags.read_only,      flags.interactive,       flags.default_is_expression,
          flags.refresh_period, flags.has_refresh_group, flags.has_read_write};
}

auto Fields(const ControlRecord& control) {
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> stores;
  for (const auto& store : control.defaults.stores)
    stores.emplace_back(store.default_id, store.value);
  const IfrOpcode start = control.package.formset();
  // The setup data points a rule at its expression, which the engine has no use for.
  const IfrOpcode condition = control.type == ControlType::kRule ? IfrOpcode() : control.condition;
  const auto place = [start](IfrOpcode opcode) { return opcode ? opcode.CountFrom(start) : 0; };
  return std::tuple(control.type, Fields(control.flags), control.page, control.key,
                    std::u16string(Tables().variables[control.variable].name.data()),
                    control.question_id, control.prompt, control.help, control.device_path,
                    control.destination_page, control.destination_question,
                    control.defaults.standard, control.defaults.manufacturing, stores,
                    place(control.question), place(condition), place(control.check));
}

struct Model {
  std::vector<decltype(Fields(PageRecord{}))> pages;
  std::vector<decltype(Fields(ControlRecord{}))> controls;
};

Model Parse(ByteView package_list, ByteView setup_data) {
  FakeFirmware firmware;
  firmware.hii.Add(package_list);
  EXPECT_EQ(StartEngine(setup_data), EFI_SUCCESS);
  EXPECT_EQ(ParseAllForms(), EFI_SUCCESS);
  Model model;
  for (const PageRecord& page : Tables().pages) {
    if (page.number == kMainPage) continue;
    model.pages.push_back(Fields(page));
    for (const ControlRecord* control : page.controls) model.controls.push_back(Fields(*control));
  }
  return model;
}

// The engine drops the pages of a formset whose package has another length than the one recorded.
std::vector<uint8_t> WithOtherLength(ByteView setup_data) {
  constexpr size_t kLengthTableField = 56;
  std::vector<uint8_t> changed(setup_data.begin(), setup_data.end());
  ++changed[ByteReader(setup_data, kLengthTableField).U32()];
  return changed;
}

TEST(SetupData, HoldsWhatTheEngineWouldParse) {
  for (const auto& [package_list, setup_data] : {
           Formset{refboard::board_forms::kPackageList, refboard::board_forms::kSetupData},
           Formset{every_statement_forms::kPackageList, every_statement_forms::kSetupData},
       }) {
    const Model compiled = Parse(package_list, setup_data);
    const Model parsed = Parse(package_list, WithOtherLength(setup_data));
    ASSERT_FALSE(compiled.controls.empty());
    ASSERT_EQ(compiled.pages, parsed.pages);
    for (size_t i = 0; i < compiled.controls.size(); ++i) {
      EXPECT_EQ(compiled.controls[i], parsed.controls[i]);
    }
  }
}

}  // namespace
}  // namespace orvo::test
