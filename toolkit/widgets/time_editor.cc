#include "toolkit/widgets/time_editor.h"

#include "core/strings/format.h"

namespace orvo {
namespace {

struct TimeField {
  uint8_t EFI_TIME::*member;
  int last;
  std::u16string_view format;
};

constexpr TimeField kTimeFields[] = {
    {&EFI_TIME::Hour, 23, u" %02d "},
    {&EFI_TIME::Minute, 59, u" %02d "},
    {&EFI_TIME::Second, 59, u"%02d"},
};

}  // namespace

void CTimeEditor::Step(EFI_TIME& time, size_t field, Direction direction) const {
  const auto [member, last, format] = kTimeFields[field];
  time.*member = static_cast<uint8_t>(std::min(Wrapped(time.*member, direction, 0, last), last));
}

std::u16string CTimeEditor::FieldText(const EFI_TIME& time, size_t field) const {
  return FormatWideUnbounded(kTimeFields[field].format, time.*kTimeFields[field].member);
}

}  // namespace orvo
