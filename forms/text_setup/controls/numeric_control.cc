#include "forms/text_setup/controls/numeric_control.h"

#include <climits>

#include "core/input/key_reader.h"
#include "core/strings/characters.h"
#include "core/strings/format.h"
#include "forms/questions/accessors.h"
#include "forms/questions/values.h"
#include "forms/text_setup/controls/graphical_variants.h"

namespace orvo {
namespace {

constexpr size_t kCharactersPerByte = 3;
constexpr size_t kShortestField = 4;  // As in "-128".

NumberSyntax SyntaxOf(const ControlRecord& record) {
  switch (record.question.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_DISPLAY) {
    case EFI_IFR_DISPLAY_UINT_HEX:
      return NumberSyntax::kHexadecimal;
    case EFI_IFR_DISPLAY_INT_DEC:
      return NumberSyntax::kSignedDecimal;
    default:
      return NumberSyntax::kDecimal;
  }
}

// Up to the first other character. Nothing when they pass the limit.
std::optional<uint64_t> ReadDigits(std::u16string_view text, uint64_t base, uint64_t limit) {
  uint64_t number = 0;
  for (const char16_t character : text) {
    const std::optional<uint8_t> digit = HexDigitValue(character);
    if (!digit) break;
    if (number > (limit - *digit) / base) return std::nullopt;
    number = number * base + *digit;
  }
  return number;
}

// The formatter takes the top bit for a sign.
std::u16string UnsignedText(uint64_t number) {
  const std::u16string tens = number >= 10 ? FormatWideUnbounded(u"%ld", number / 10) : u"";
  return tens + HexDigit(number % 10);
}

}  // namespace

EFI_STATUS NumericControl::Initialize(const ControlRecord& record) {
  if (const EFI_STATUS status = EditControl::Initialize(record); Failed(status)) return status;
  syntax_ = SyntaxOf(record);
  // Signed is what a form gets by saying nothing, even for a range such as 0 to 255.
  if (syntax_ == NumberSyntax::kSignedDecimal &&
      IsBelow(Widen(QuestionMaximum(record)), Widen(QuestionMinimum(record)))) {
    syntax_ = NumberSyntax::kDecimal;
  }
  minimum_ = Widen(QuestionMinimum(record));
  maximum_ = Widen(QuestionMaximum(record));
  return EFI_SUCCESS;
}

// The value

uint64_t NumericControl::Widen(uint64_t stored) const {
  if (syntax_ != NumberSyntax::kSignedDecimal) return stored;
  const size_t width = std::clamp<size_t>(QuestionWidth(record_), 1, sizeof(stored));
  const uint64_t sign = uint64_t{1} << (width * CHAR_BIT - 1);
  return (stored ^ sign) - sign;
}

bool NumericControl::IsBelow(uint64_t first, uint64_t second) const {
  if (syntax_ != NumberSyntax::kSignedDecimal) return first < second;
  return static_cast<int64_t>(first) < static_cast<int64_t>(second);
}

bool NumericControl::IsInRange(uint64_t number) const {
  return !IsBelow(number, minimum_) && !IsBelow(maximum_, number);
}

// The stored number, else the default, else the bound that is nearest to that.
uint64_t NumericControl::CurrentNumber() const {
  uint64_t stored = 0;
  ReadControlValue(record_, WritableBytesOf(stored));
  if (!IsInRange(Widen(stored)) && record_.defaults.width() != 0) {
    ReadCachedValue(record_.variable, QuestionVarOffset(record_),
                    Clip(WritableBytesOf(stored), 0, QuestionWidth(record_)),
                    ValueSource::kDefaults);
  }
  const uint64_t number = Widen(stored);
  if (IsInRange(number)) return number;
  return IsBelow(number, minimum_) ? minimum_ : maximum_;
}

std::optional<uint64_t> NumericControl::TypedNumber() const {
  if (typed_.empty() || std::ranges::count(typed_, u'-') > 1) return minimum_;
  if (syntax_ != NumberSyntax::kSignedDecimal) {
    return ReadDigits(typed_, syntax_ == NumberSyntax::kHexadecimal ? 16 : 10, UINT64_MAX);
  }
  const bool negative = typed_.front() == u'-';
  const std::optional<uint64_t> size =
      ReadDigits(std::u16string_view(typed_).substr(IsDigit(typed_.front()) ? 0 : 1), 10,
                 uint64_t{INT64_MAX} + (negative ? 1 : 0));
  return size && negative ? 0 - *size : size;
}

// Drawing

EFI_STATUS NumericControl::Draw() {
  return UsesGraphicalVariants() ? EFI_UNSUPPORTED : EditControl::Draw();
}

std::u16string NumericControl::StoredText() const {
  if (syntax_ == NumberSyntax::kHexadecimal) return FormatWideUnbounded(u"%lx", CurrentNumber());
  if (syntax_ == NumberSyntax::kDecimal) return UnsignedText(CurrentNumber());
  return FormatWideUnbounded(u"%ld", static_cast<int64_t>(CurrentNumber()));
}

// Input

EFI_STATUS NumericControl::HandleInput(const ActionData& action) {
  if (UsesGraphicalVariants()) return EFI_UNSUPPORTED;
  const KeyData* key = action.key();
  if (key != nullptr && IsSilentKey(*key)) return EFI_UNSUPPORTED;
  const KeyAction meaning = action.Meaning();
  const bool is_sign = meaning == KeyAction::kPlus || meaning == KeyAction::kMinus;

  if (is_sign && !editing_ && QuestionStep(record_) != 0) return Step(meaning == KeyAction::kPlus);
  if (key != nullptr && TakesCharacter(key->character)) {
    Type(key->character, std::max(QuestionWidth(record_) * kCharactersPerByte, kShortestField));
    return EFI_SUCCESS;
  }
  if (meaning == KeyAction::kBackspace) {
    Backspace();
    return EFI_SUCCESS;
  }
  if (is_sign || !editing_) return EFI_UNSUPPORTED;
  // Any other key goes on to do its own work once the number is taken.
  const EFI_STATUS status = CommitTyped();
  return Failed(status) || meaning == KeyAction::kEnter ? status : EFI_UNSUPPORTED;
}

bool NumericControl::TakesCharacter(char16_t character) const {
  if (syntax_ == NumberSyntax::kHexadecimal) return HexDigitValue(character).has_value();
  const bool is_sign = character == u'+' || character == u'-';
  return IsDigit(character) || (is_sign && syntax_ == NumberSyntax::kSignedDecimal);
}

EFI_STATUS NumericControl::Step(bool up) {
  const uint64_t number = CurrentNumber();
  const uint64_t step = QuestionStep(record_);
  if (!IsInRange(number) || (up ? maximum_ - number : number - minimum_) < step) return EFI_SUCCESS;
  return CommitNumber(up ? number + step : number - step);
}

EFI_STATUS NumericControl::CommitTyped() {
  const std::optional<uint64_t> number = TypedNumber();
  CancelEdit();
  if (number && IsInRange(*number)) return CommitNumber(*number);
  ShowInvalidInputRange();
  return EFI_ABORTED;
}

}  // namespace orvo
