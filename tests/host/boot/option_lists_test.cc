#include "forms/questions/option_lists.h"

#include "core/setup_data/engine_tables.h"
#include "core/strings/hii_strings.h"
#include "core/strings/languages.h"
#include "forms/parse/parse.h"
#include "refboard/forms/board.forms.h"
#include "tests/host/boot/boot_test.h"

namespace orvo::test {
namespace {

using testing::_;
using testing::ElementsAre;
using testing::Pair;

// On the template questions of the reference board's forms.
class OptionListsTest : public BootTest {
 protected:
  OptionListsTest() {
    firmware.hii.Add(refboard::board_forms::kPackageList);
    firmware.variables.Set(kPlatformLangCodes, kVolatileRuntime, "en-US;de-DE");
    SetBootOption(1, kInactive);
    SetBootOption(2, kHidden);
    SetBootOption(3);
    SetLegacyOption(4, BBS_CDROM);
    SetLegacyGroups({{BBS_CDROM, {0}}});
  }

  void SetUp() override {
    BootTest::SetUp();
    LoadLanguageList();
    ASSERT_EQ(ParseAllForms(), EFI_SUCCESS);
    Post();
  }

  static ControlRecord Row(VariableIndex variable, void (*build)(ControlRecord&)) {
    for (const PageRecord& page : Tables().pages) {
      for (ControlRecord* control : page.controls) {
        if (control->variable != variable || control->type != ControlType::kOneOf) continue;
        ControlRecord row = *control;
        build(row);
        return row;
      }
    }
    return {};
  }

  static auto Offered(const ControlRecord& row) {
    std::vector<std::pair<std::u16string, uint64_t>> offered;
    for (const auto& [text, value] : row.options.value()) {
      offered.emplace_back(TextOf(row.hii_handle, text), value);
    }
    return offered;
  }

  FakeLegacyBios bios{{BBS_CDROM}};
};

TEST_F(OptionListsTest, OfferWhatCanBeChosen) {
  EXPECT_THAT(Offered(Row(var::kBootOrder, BuildBootOrderOptions)),
              ElementsAre(Pair(u"Boot0001", 1), Pair(u"Boot0003", 3), Pair(u"USB 0 CD/DVD ROM", 4),
                          Pair(u"Disabled", kMark)));
  EXPECT_THAT(Offered(Row(var::kDeleteBootOption, BuildDeleteBootOptions)),
              ElementsAre(Pair(_, 0xFFFF), Pair(u"Boot0001", 1), Pair(u"Boot0003", 3)));
  EXPECT_THAT(Offered(Row(var::kLanguage, BuildLanguageOptions)),
              ElementsAre(Pair(u"English", 0), Pair(_, 1)));
}

TEST_F(OptionListsTest, AddEachTextToThePackageOnce) {
  const ControlRecord first = Row(var::kBootOrder, BuildBootOrderOptions);
  Choose(var::kBootOrder, 0, kMark);
  const size_t added = firmware.faults.calls(Service::kNewString);
  EXPECT_EQ(Row(var::kBootOrder, BuildBootOrderOptions).options, first.options);
  EXPECT_EQ(firmware.faults.calls(Service::kNewString), added);
}

}  // namespace
}  // namespace orvo::test
