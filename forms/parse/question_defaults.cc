#include "forms/parse/question_defaults.h"

#include "core/strings/hii_strings.h"
#include "forms/conditions/condition_tests.h"
#include "forms/model/opcodes.h"

namespace orvo {
namespace {

// The id under which the boards' forms give their manufacturing defaults.
constexpr uint16_t kManufacturingDefaultId = 0x0020;

constexpr uint8_t kRefreshTicksPerSecond = 5;

std::vector<uint8_t> Padded(ByteView bytes, size_t width) {
  std::vector<uint8_t> value(width);
  CopyBytes(value, bytes);
  return value;
}

// A VALUE whose expression is one number.
std::vector<uint8_t> ConstantIn(IfrOpcode value) {
  const IfrOpcode number = value.Next();
  if (!value.opens_scope() || number.code() < EFI_IFR_UINT8_OP ||
      number.code() > EFI_IFR_UINT64_OP || number.Next().code() != EFI_IFR_END_OP) {
    return {};
  }
  return Padded(number.data(), size_t{1} << (number.code() - EFI_IFR_UINT8_OP));
}

class ScopeReader {
 public:
  explicit ScopeReader(ControlRecord& control) : control_(control) {}

  void Read() {
    ReadQuestion(control_.question);
    for (const IfrOpcode opcode : control_.question.Scope()) ReadNested(opcode);
    FitDefaults();
  }

 private:
  void ReadQuestion(IfrOpcode question) {
    ControlFlags& flags = control_.flags;
    const uint8_t question_flags = question.As<EFI_IFR_QUESTION_HEADER>().Flags;
    flags.read_only |= (question_flags & EFI_IFR_FLAG_READ_ONLY) != 0;
    flags.interactive = (question_flags & EFI_IFR_FLAG_CALLBACK) != 0;
    flags.reset_required = (question_flags & EFI_IFR_FLAG_RESET_REQUIRED) != 0;

    switch (question.code()) {
      case EFI_IFR_CHECKBOX_OP: {
        const uint8_t bits = question.As<EFI_IFR_CHECKBOX>().Flags;
        if (bits & EFI_IFR_CHECKBOX_DEFAULT) defaults_.standard = {1};
        if (bits & EFI_IFR_CHECKBOX_DEFAULT_MFG) defaults_.manufacturing = {1};
        break;
      }
      case EFI_IFR_DATE_OP:
      case EFI_IFR_TIME_OP:
        if ((question.As<EFI_IFR_DATE>().Flags & EFI_QF_DATE_STORAGE) == QF_DATE_STORAGE_TIME) {
          flags.refresh_period = kRefreshTicksPerSecond;
        }
        break;
      case EFI_IFR_ACTION_OP:
        if (SuppressIfTestValue(control_) == kLiveActionValue) flags.refresh_period = 1;
        break;
      default:
        break;
    }
  }

  void ReadNested(IfrOpcode opcode) {
    switch (opcode.code()) {
      case EFI_IFR_ONE_OF_OPTION_OP:
        return ReadOption(opcode);
      case EFI_IFR_DEFAULT_OP:
        return ReadDefault(opcode);
      case EFI_IFR_LOCKED_OP:
        control_.flags.read_only = true;
        break;
      case EFI_IFR_REFRESH_OP:
        control_.flags.refresh_period = std::min<int>(
            opcode.As<EFI_IFR_REFRESH>().RefreshInterval * kRefreshTicksPerSecond, UINT8_MAX);
        break;
      case EFI_IFR_REFRESH_ID_OP:
        control_.flags.has_refresh_group = true;
        break;
      case EFI_IFR_VARSTORE_DEVICE_OP:
        control_.device_path = opcode.As<EFI_IFR_VARSTORE_DEVICE>().DevicePath;
        break;
      default:
        break;
    }
  }

  // One entry of an ordered list is no default for the whole list.
  void ReadOption(IfrOpcode option) {
    const uint8_t flags = option.As<EFI_IFR_ONE_OF_OPTION>().Flags;
    if (control_.type == ControlType::kOrderedList) return;
    const auto value = [option] { return Padded(BytesOf(OptionValue(option)), sizeof(uint64_t)); };
    if (flags & EFI_IFR_OPTION_DEFAULT) defaults_.standard = value();
    if (flags & EFI_IFR_OPTION_DEFAULT_MFG) defaults_.manufacturing = value();
  }

  void ReadDefault(IfrOpcode opcode) {
    const auto header = opcode.As<EFI_IFR_DEFAULT>();
    std::vector<uint8_t> value = CopyIfrValue(opcode);
    if (value.empty()) {
      control_.flags.default_is_expression |= opcode.opens_scope();
      return;
    }
    if (header.Type == EFI_IFR_TYPE_STRING) {
      const std::u16string text = TextOf(control_.hii_handle, NumberIn(value));
      value = Padded(ElementBytes(text), (text.size() + 1) * sizeof(char16_t));
    }
    if (header.DefaultId == EFI_HII_DEFAULT_CLASS_STANDARD) defaults_.standard = value;
    if (header.DefaultId == kManufacturingDefaultId) defaults_.manufacturing = value;
    defaults_.stores.push_back({header.DefaultId, std::move(value)});
  }

  // A link has no value of ours, but its default may name its target.
  void FitDefaults() {
    const bool any = !defaults_.standard.empty() || !defaults_.manufacturing.empty() ||
                     !defaults_.stores.empty();
    const size_t width =
        control_.type == ControlType::kRef ? defaults_.standard.size() : control_.value_width;
    if (!any || width == 0) defaults_ = {};
    defaults_.standard.resize(any ? width : 0);
    defaults_.manufacturing.resize(any ? width : 0);
    for (ControlDefaults::InStore& store : defaults_.stores) store.value.resize(width);
    control_.defaults = std::move(defaults_);
  }

  ControlRecord& control_;
  ControlDefaults defaults_;
};

}  // namespace

std::vector<uint8_t> CopyIfrValue(IfrOpcode default_opcode) {
  const IfrType type = default_opcode.As<EFI_IFR_DEFAULT>().Type;
  const ByteView value = default_opcode.After<EFI_IFR_DEFAULT>();
  if (const IfrOpcode expression = default_opcode.Scope().Find(EFI_IFR_VALUE_OP)) {
    return ConstantIn(expression);
  }
  return Padded(value, type == EFI_IFR_TYPE_BUFFER ? value.size() : IfrTypeWidth(type));
}

void CollectQuestionDefaults(ControlRecord& control) { ScopeReader(control).Read(); }

}  // namespace orvo
