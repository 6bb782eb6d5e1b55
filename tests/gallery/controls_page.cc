// A row for each control, and a column for each look. The first column is live.
#include "tests/gallery/gallery.h"
#include "toolkit/widgets/button.h"
#include "toolkit/widgets/clock_display.h"
#include "toolkit/widgets/date_editor.h"
#include "toolkit/widgets/default_looks.h"
#include "toolkit/widgets/edit_field.h"
#include "toolkit/widgets/image_button.h"
#include "toolkit/widgets/selectable_item.h"
#include "toolkit/widgets/split_button.h"
#include "toolkit/widgets/time_editor.h"
#include "toolkit/widgets/toggle_switch.h"

namespace orvo::test {
namespace {

struct Column {
  Look look;
  std::u16string_view name;
};

constexpr Column kColumns[] = {
    {Look::kNormal, u"Normal (live)"}, {Look::kHover, u"Hover"},
    {Look::kFocused, u"Focused"},      {Look::kHoverFocused, u"Hover and focused"},
    {Look::kDisabled, u"Disabled"},
};
// The five columns start at 136, 312, 488, 664 and 840, so controls 160 wide leave 16 between
// neighbours and end at 1000.
constexpr int kFirstColumnX = 136;
constexpr int kColumnPitch = 176;
constexpr int kFirstRowY = 88;
// Fourteen rows put the last one at 88 + 13 * 44 = 660; a control taller than 44 would run into
// the row below.
constexpr int kRowPitch = 44;
constexpr Properties kWide{property::kWidth(160)};
// The date row and the time row share it. 2024 is a leap year, so the day after this one is 29
// February.
constexpr EFI_TIME kMoment = {.Year = 2024, .Month = 2, .Day = 28, .Hour = 9, .Minute = 5};

class Rows {
 public:
  explicit Rows(Sheet& sheet) : sheet_(sheet) {}

  template <typename Control>
  void Add(std::u16string_view name, const Properties& properties, ValueKind kind = {},
           const DisplayValue& value = {}, const ValueDescription& description = {}) {
    sheet_.Caption({theme::kPageMargin, y_ + 6}, name);
    int x = kFirstColumnX;
    for (const Column& column : kColumns) {
      auto& control = sheet_.Add<Control>({At{x, y_}, properties});
      // Show takes its arguments by value, so each control gets a copy and the row's own value is
      // still whole for the next column. It comes before the pose, so a control has its value
      // before it is disabled.
      Show(control, kind, value, description);
      // Only the kNormal control joins the focus list; the posed ones are not registered and just
      // keep the look they are given.
      column.look == Look::kNormal ? MakeLive(control) : Pose(control, column.look);
      x += kColumnPitch;
    }
    y_ += kRowPitch;
  }

 private:
  Sheet& sheet_;
  int y_ = kFirstRowY;
};

}  // namespace

void FillControlsPage(Sheet& sheet) {
  // Begins one pitch too far left, at -40, because the loop adds the pitch before it uses x: 136,
  // then 312.
  int x = kFirstColumnX - kColumnPitch;
  for (const Column& column : kColumns) sheet.Caption({x += kColumnPitch, 60}, column.name);

  Rows rows(sheet);
  rows.Add<CButton>(u"Button", kWide, ValueKind::kString, u"Save and Exit");
  rows.Add<CButton>(u"With an icon",
                    {look::kPushButton, kWide, property::kIcon.normal(Image::kClockSettings),
                     property::kIconSize(18), property::kIconPlacement(IconPlacement::kLeft)},
                    ValueKind::kString, u"Settings");
  rows.Add<CSplitButton>(u"Split button", kWide, ValueKind::kString, u"Favourite");
  rows.Add<CToggleSwitch>(u"Switch, on", {}, ValueKind::kBoolean, 1);
  rows.Add<CToggleSwitch>(u"Switch, off", {property::kToggleStyle(ToggleStyle::kPwmDc)},
                          ValueKind::kBoolean, 0);
  rows.Add<CEditField>(u"Number", {kWide, property::kCommitOnChange(true)}, ValueKind::kUInt8, 100,
                       NumberRange{0, 255, 5});
  // Its 35 characters stay below the limit of 60, so it is the width of 160 that is too small for
  // them.
  rows.Add<CEditField>(u"String", kWide, ValueKind::kString, u"A name that is too long for its box",
                       LengthLimits{0, 60});
  rows.Add<CEditField>(u"Password", kWide, ValueKind::kPassword, u"secret", LengthLimits{3, 20});
  rows.Add<CDateEditor>(u"Date", kWide, ValueKind::kDate, kMoment);
  rows.Add<CTimeEditor>(u"Time", kWide, ValueKind::kTime, kMoment);
  rows.Add<CSelectableItem>(u"Selectable item", kWide, ValueKind::kString, u"Fast Boot");
  rows.Add<CStaticText>(u"Static text", {kWide, property::kHeight(theme::kFieldHeight)},
                        ValueKind::kString, u"Процессор 日本語");
  // Has no value, so Show gets the defaults. Pictures are named for three looks; kHoverFocused and
  // kDisabled have none of their own here.
  rows.Add<CImageButton>(u"Image button",
                         {Sized{40, 40}, Looks(property::kImage, {.normal = Image::kFanStopped,
                                                                  .focused = Image::kFastFan0,
                                                                  .hover = Image::kPump})});
  // At 172 wide it leaves 4 of the pitch between neighbours.
  rows.Add<CClockDisplay>(u"Clock", {property::kWidth(172), property::kHMargin(2)});
}

}  // namespace orvo::test
